// The word-lab player stand-in in chromium, framed by a page that talks to it
// the way the booth does: launch posted at every frame load and in answer to
// "ready", messages taken only from the frame and the word-lab origin.
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { startSimulator } from '../../sim/simulator.mjs';

// The framing page: its script is a file, as under the booth's policy.
const hostHtml = '<!doctype html><meta charset="utf-8"><title>host</title><script src="/host.js"></script><body></body>';
const hostJs = `
window.received = [];
window.startSession = (playerUrl, snapshot) => {
  const origin = new URL(playerUrl).origin;
  const frame = document.createElement('iframe');
  frame.allow = 'autoplay; fullscreen';
  const apply = () => frame.contentWindow.postMessage({ type: 'tavix:apply-listening-launch', payload: snapshot }, origin);
  window.addEventListener('message', (event) => {
    if (event.source !== frame.contentWindow || event.origin !== origin) return;
    window.received.push(event.data);
    if (event.data?.type === 'tavix:listening-player-ready') apply();
  });
  frame.addEventListener('load', apply);
  frame.src = playerUrl;
  document.body.append(frame);
};
window.probeMedia = (src) => new Promise((resolve) => {
  const audio = new Audio();
  audio.preload = 'metadata';
  audio.addEventListener('loadedmetadata', () => resolve({ ok: true, duration: audio.duration }), { once: true });
  audio.addEventListener('error', () => resolve({ ok: false, code: audio.error?.code }), { once: true });
  audio.src = src;
});
`;

async function serveHost(simOrigin) {
  const server = createServer((req, res) => {
    if (req.url.startsWith('/host.js')) {
      res.writeHead(200, { 'content-type': 'text/javascript' });
      return res.end(hostJs);
    }
    res.writeHead(200, {
      'content-type': 'text/html; charset=utf-8',
      'content-security-policy': `default-src 'self'; script-src 'self'; frame-src ${simOrigin}; media-src 'self' ${simOrigin}`,
    });
    return res.end(hostHtml);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

let sim;
let host;
let browser;
let profile;
let booth;
before(async () => {
  sim = await startSimulator({ port: 0, player: { pace: 'fast' } });
  host = await serveHost(sim.origin);
  profile = await mkdtemp(join(tmpdir(), 'tavix-sim-chromium-'));
  browser = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
  });
  const { code } = sim.control.createEnrollmentCode();
  booth = await (await fetch(`${sim.apiBase}/cabin-activations/redeem`, {
    method: 'POST', headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ activationCode: code, installationId: 'tavix-e2e-0001', clientBuild: '0.5.13' }),
  })).json();
});
after(async () => {
  await browser?.close();
  if (profile) await rm(profile, { recursive: true, force: true });
  await host?.close();
  await sim?.close();
});
beforeEach(() => sim.control.setPlayer({ mode: 'normal', pace: 'fast' }));

// A claimed session, as the booth would have consumed it.
async function claimedSnapshot(lesson = 'chinese') {
  const challenge = await (await fetch(`${sim.apiBase}/devices/${booth.deviceId}/handoffs`, {
    method: 'POST', headers: { 'x-device-secret': booth.deviceSecret },
  })).json();
  sim.control.claim({ handoffId: challenge.handoffId, lesson });
  return (await fetch(`${sim.apiBase}/devices/${booth.deviceId}/handoffs/${challenge.handoffId}/consume`, {
    method: 'POST', headers: { 'x-device-secret': booth.deviceSecret },
  })).json();
}

const playerUrl = (snapshot, extra = '') => `${sim.wordLabUrl}?${new URLSearchParams({
  course: snapshot.courseId, unit: snapshot.unitId, speed: '1.0', assignmentId: snapshot.assignmentId, cabin: '1', playerBuild: '055',
})}${extra}`;

// Opens the framing page, starts the session, and collects page problems.
async function session(snapshot, extra) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  await page.goto(host.url);
  await page.evaluate(([url, s]) => window.startSession(url, s), [playerUrl(snapshot, extra), snapshot]);
  return { page, problems };
}

// The player reports each step to the simulator; waits for one of them.
async function playerEvent(listeningSessionId, type) {
  for (;;) {
    const event = sim.control.player().events.find((e) => e.listeningSessionId === listeningSessionId && e.type === type);
    if (event) return event;
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

describe('player stand-in in a frame', () => {
  test('announces itself, runs the launch once and proves both rounds', async () => {
    const snapshot = await claimedSnapshot('chinese');
    const { page, problems } = await session(snapshot);
    await page.waitForFunction(() => window.received.some((m) => m.type === 'tavix:listening-rounds-completed'));
    const received = await page.evaluate(() => window.received);
    assert.deepEqual(received.map((m) => m.type), ['tavix:listening-player-ready', 'tavix:listening-rounds-completed']);
    assert.deepEqual(received[1].detail, {
      roundsCompleted: 2, listeningSessionId: snapshot.listeningSessionId, wordsCompleted: 60, segmentsCompleted: 180,
      secondRoundCalmMusic: true, endingPromptPlayed: true, playerBuild: 'sim-word-lab-1.0',
    });
    assert.equal(sim.control.player().loads.at(-1).query.assignmentId, snapshot.assignmentId);
    assert.deepEqual(problems, []);
    await page.close();
  });

  const modes = [
    ['launch-error', (m) => m.length === 2 && m[1].type === 'tavix:listening-launch-error' && typeof m[1].message === 'string'],
    ['wrong-counts', (m) => m[1].detail.wordsCompleted === 59],
    ['missing-flag', (m) => m[1].type === 'tavix:listening-rounds-completed' && !('secondRoundCalmMusic' in m[1].detail)],
  ];
  for (const [mode, holds] of modes) {
    test(`test mode ${mode} switched by the control API`, async () => {
      sim.control.setPlayer({ mode });
      const snapshot = await claimedSnapshot('chinese');
      const { page } = await session(snapshot);
      await page.waitForFunction(() => window.received.length >= 2);
      const received = await page.evaluate(() => window.received);
      assert.ok(holds(received), JSON.stringify(received));
      await page.close();
    });
  }

  test('test mode from the query: another session\'s id', async () => {
    const snapshot = await claimedSnapshot('legacy');
    const { page } = await session(snapshot, '&simMode=other-session');
    await page.waitForFunction(() => window.received.length >= 2);
    const [, completed] = await page.evaluate(() => window.received);
    assert.notEqual(completed.detail.listeningSessionId, snapshot.listeningSessionId);
    assert.equal(completed.detail.wordsCompleted, 2 * snapshot.lesson.wordCount);
    await page.close();
  });

  test('a silent player takes the launch and never answers', async () => {
    sim.control.setPlayer({ mode: 'silent' });
    const snapshot = await claimedSnapshot('chinese');
    const { page } = await session(snapshot);
    await playerEvent(snapshot.listeningSessionId, 'rounds-completed');
    assert.deepEqual(await page.evaluate(() => window.received), []);
    await page.close();
  });
});

describe('audio in the browser', () => {
  test('the calm music and a lesson clip decode', async () => {
    const page = await browser.newPage();
    await page.goto(host.url);
    const calm = await page.evaluate((src) => window.probeMedia(src), new URL('audio/calm-trial-c-v1.mp3?v=2', sim.wordLabUrl).href);
    assert.ok(calm.ok, JSON.stringify(calm));
    assert.ok(Math.abs(calm.duration - 8.4) < 0.3, `calm music lasts ${calm.duration} s`);

    const snapshot = await claimedSnapshot('chinese');
    const clip = snapshot.languageLesson.words[0].audio.target;
    const decoded = await page.evaluate((src) => window.probeMedia(src), sim.origin + clip.path);
    assert.ok(decoded.ok, JSON.stringify(decoded));
    assert.ok(Math.abs(decoded.duration - clip.durationSeconds) < 0.3, `${decoded.duration} vs ${clip.durationSeconds}`);
    await page.close();
  });
});
