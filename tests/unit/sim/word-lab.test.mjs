// The word-lab stand-in as served: a page the booth may frame, running only
// its own script files, with its calm music and the lessons' clips.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { JSDOM } from 'jsdom';
import { startSim } from './sim-harness.mjs';

let h;
before(async () => { h = await startSim({ allowOrigins: ['https://booth.example.edu'] }); });
after(() => h.close());

const directives = (policy) => new Map(policy.split(';').map((d) => d.trim().split(/\s+/)).map(([name, ...values]) => [name, values]));

describe('player page', () => {
  test('may be framed by the booth and loopback pages only, and runs no inline script', async () => {
    const response = await fetch(`${h.sim.wordLabUrl}?course=c&unit=u&speed=1.0&assignmentId=a&cabin=1&playerBuild=055`);
    assert.equal(response.status, 200);
    assert.match(response.headers.get('content-type'), /^text\/html/);
    assert.equal(response.headers.get('x-frame-options'), null);
    const policy = directives(response.headers.get('content-security-policy'));
    assert.deepEqual(policy.get('frame-ancestors'), ['tavix://localhost', 'http://127.0.0.1:*', 'http://localhost:*', 'https://booth.example.edu']);
    assert.deepEqual(policy.get('script-src'), ["'self'"]);
    assert.deepEqual(policy.get('media-src'), ["'self'"]);

    const { document } = new JSDOM(await response.text()).window;
    const scripts = [...document.querySelectorAll('script')];
    assert.ok(scripts.length > 0);
    for (const script of scripts) {
      assert.ok(script.getAttribute('src'), 'every script is a file');
      assert.equal(script.textContent.trim(), '');
    }
    assert.equal(document.querySelectorAll('[style]').length, 0, 'no inline styles either');
    assert.equal([...document.querySelectorAll('*')].some((el) => [...el.attributes].some((a) => a.name.startsWith('on'))), false);
  });

  test('serves every script module it imports as JavaScript', async () => {
    const pending = ['player.js'];
    const seen = new Set();
    while (pending.length) {
      const name = pending.pop();
      if (seen.has(name)) continue;
      seen.add(name);
      const response = await fetch(h.sim.wordLabUrl + name);
      assert.equal(response.status, 200, name);
      assert.match(response.headers.get('content-type'), /^text\/javascript/, name);
      for (const [, imported] of (await response.text()).matchAll(/from '\.\/([\w.-]+)'/g)) pending.push(imported);
    }
    assert.ok(seen.size >= 5);
    assert.equal((await fetch(`${h.sim.wordLabUrl}player.css`)).headers.get('content-type'), 'text/css; charset=utf-8');
  });

  test('records each load with the query the booth built', async () => {
    await fetch(`${h.sim.wordLabUrl}?course=central&unit=CAZH01-U01&speed=1.3&assignmentId=asg_1&cabin=1&playerBuild=055`);
    const [load] = h.control.player().loads.slice(-1);
    assert.deepEqual(load.query, { course: 'central', unit: 'CAZH01-U01', speed: '1.3', assignmentId: 'asg_1', cabin: '1', playerBuild: '055' });
  });

  test('is reached from the path without its final slash, query kept', async () => {
    const response = await fetch(`${h.sim.origin}/word-lab?x=1`, { redirect: 'manual' });
    assert.equal(response.status, 301);
    assert.equal(response.headers.get('location'), '/word-lab/?x=1');
  });

  test('hands the page its settings and the origins it may talk to', async () => {
    h.control.setPlayer({ mode: 'wrong-counts', pace: 'real' });
    const settings = await (await fetch(`${h.sim.wordLabUrl}player-config.json`)).json();
    assert.equal(settings.mode, 'wrong-counts');
    assert.equal(settings.pace, 'real');
    assert.ok(settings.allowedOrigins.includes('tavix://localhost'));
    assert.throws(() => h.control.setPlayer({ mode: 'dance' }), TypeError);
    h.control.setPlayer({ mode: 'normal', pace: 'fast' });
  });
});

describe('audio', () => {
  const calm = () => `${h.sim.wordLabUrl}audio/calm-trial-c-v1.mp3?v=2`;

  test('the calm music resolves from the word-lab URL and is an MP3 stream', async () => {
    assert.equal(new URL('audio/calm-trial-c-v1.mp3?v=2', h.sim.wordLabUrl).href, calm());
    const response = await fetch(calm());
    assert.equal(response.status, 200);
    assert.equal(response.headers.get('content-type'), 'audio/mpeg');
    const bytes = Buffer.from(await response.arrayBuffer());
    const start = bytes.subarray(0, 3).toString('latin1') === 'ID3' ? 10 + ((bytes[6] << 21) | (bytes[7] << 14) | (bytes[8] << 7) | bytes[9]) : 0;
    assert.equal(bytes[start], 0xff, 'an MPEG frame starts the stream');
    assert.equal(bytes[start + 1] & 0xe0, 0xe0);
    assert.ok(bytes.length > 20_000 && bytes.length < 200_000, `${bytes.length} bytes`);
  });

  test('media byte ranges are served', async () => {
    const whole = Buffer.from(await (await fetch(calm())).arrayBuffer());
    const cases = [
      ['bytes=0-99', 206, `bytes 0-99/${whole.length}`, whole.subarray(0, 100)],
      ['bytes=100-', 206, `bytes 100-${whole.length - 1}/${whole.length}`, whole.subarray(100)],
      ['bytes=-50', 206, `bytes ${whole.length - 50}-${whole.length - 1}/${whole.length}`, whole.subarray(-50)],
      [`bytes=${whole.length}-`, 416, `bytes */${whole.length}`, Buffer.alloc(0)],
    ];
    for (const [range, status, contentRange, expected] of cases) {
      const response = await fetch(calm(), { headers: { range } });
      assert.equal(response.status, status, range);
      assert.equal(response.headers.get('content-range'), contentRange, range);
      assert.ok(Buffer.from(await response.arrayBuffer()).equals(expected), range);
    }
  });

  test('every clip a lesson names is served under its digest', async () => {
    const booth = await h.enroll();
    const snapshot = await h.launch(booth, { lesson: 'retraining' });
    const paths = new Set(snapshot.languageLesson.words.flatMap((w) => Object.values(w.audio).map((clip) => clip)));
    for (const clip of paths) {
      const response = await fetch(h.sim.origin + clip.path);
      assert.equal(response.status, 200, clip.path);
      const bytes = Buffer.from(await response.arrayBuffer());
      assert.equal(bytes.length, clip.bytes);
      assert.equal(createHash('sha256').update(bytes).digest('hex'), clip.sha256);
    }
    assert.equal((await fetch(`${h.sim.origin}/course-audio/x/${'0'.repeat(64)}.mp3`)).status, 404);
  });
});
