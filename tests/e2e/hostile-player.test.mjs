// The cloud's player page is untrusted. A hostile one, served from the cloud
// origin into the booth's real player frame (sim/hostile/), tries what it can
// against the booth; every attempt is refused and the booth stays responsive.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readdir } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { launchBooth, boothStartUrl } from './lib/booth.mjs';
import { cloudOriginOf } from './lib/host-test-server.mjs';
import { startSimulatorAt } from './lib/simulator-at.mjs';

const run = promisify(execFile);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

let booth;
let sim;
let skip = false;

before(async () => {
  booth = await launchBooth();
  const origin = await cloudOriginOf(booth);
  if (origin.protocol !== 'http:') {
    skip = `cloud origin ${origin.origin} cannot be served by the local simulator`;
    return;
  }
  sim = await startSimulatorAt(origin);
  // The booth's page once its boot has decided (no enrollment record: the
  // enrollment screen), then the training screen with the player frame, as
  // during a session. Messages from the hostile page are collected.
  await booth.waitFor(`!document.getElementById('activation').classList.contains('hidden')`, { timeout: 20000 });
  await booth.evaluate(() => {
    window.__stillHere = true;
    window.__hostile = [];
    addEventListener('message', (event) => {
      if (event.data && typeof event.data.hostile === 'string') window.__hostile.push({ origin: event.origin, ...event.data });
    });
    for (const screen of document.querySelectorAll('.screen')) screen.classList.toggle('hidden', screen.id !== 'training');
    return true;
  });
});
after(async () => {
  await booth?.close();
  await sim?.close();
});

const shown = (what) => booth.events.filter((event) => event.event === 'shown' && event.what === what);

async function openCase(name, until = 'done') {
  await booth.evaluate((url) => {
    window.__hostile = [];
    document.getElementById('wordLab').src = url;
    return true;
  }, `${sim.origin}/hostile/player.html?case=${name}`);
  await booth.waitFor(`window.__hostile.some((m) => m.hostile === ${JSON.stringify(name)} && m.step === ${JSON.stringify(until)})`,
    { timeout: 60000 });
  return booth.evaluate('window.__hostile');
}

// The player frame's document as the booth's page can reach it: the address
// when it shares the booth's origin, else the error that keeps it out.
const REACH_FRAME = (path) => {
  let target = document.getElementById('wordLab').contentWindow;
  for (const index of path) target = target.frames[index];
  try {
    return target.location.href;
  } catch (error) {
    return error.name;
  }
};

async function rightClickAt(x, y) {
  await run('xdotool', ['mousemove', '--window', String(booth.xid), String(x), String(y), 'click', '3']);
}

const steps = (messages, step) => messages.filter((m) => m.step === step);

// The booth's visible windows, by X id; tooltips (the file input's "no file
// chosen" hint) do not count.
async function boothWindows() {
  const { stdout } = await run('xdotool', ['search', '--all', '--pid', String(booth.pid), '--onlyvisible', '--name', '.'])
    .catch(() => ({ stdout: '' }));
  const windows = [];
  for (const id of stdout.trim().split('\n').filter(Boolean)) {
    const { stdout: type } = await run('xprop', ['-id', id, '_NET_WM_WINDOW_TYPE']).catch(() => ({ stdout: '' }));
    if (!type.includes('_NET_WM_WINDOW_TYPE_TOOLTIP')) windows.push(id);
  }
  return windows.sort();
}

const cases = [
  {
    what: 'top navigation to a booth page, a foreign page, by link, by window.open',
    name: 'top-navigation',
    async check() {
      await sleep(800);
      assert.equal(await booth.url(), boothStartUrl);
      assert.equal(await booth.evaluate('window.__stillHere === true'), true, 'the booth page was never replaced');
    },
  },
  {
    what: 'a booth page inside the frame; a foreign page nested in it still loads',
    name: 'local-page',
    async check(messages) {
      for (let look = 0; look < 10; look += 1) {
        assert.equal(await booth.evaluate(REACH_FRAME, [0]), 'SecurityError', 'the nested booth page never loads');
        await sleep(200);
      }
      const nested = await booth.waitFor(`window.__hostile.find((m) => m.hostile === 'nested')`, { timeout: 10000 });
      assert.equal(nested.origin, `http://localhost:${sim.port}`, 'a nested frame of another origin, reached by redirect');
      assert.equal(messages[0].origin, sim.origin);
    },
  },
  {
    what: 'the frame itself navigated to a booth page',
    name: 'self-local',
    async check() {
      await sleep(500);
      assert.equal(await booth.evaluate(REACH_FRAME, []), 'SecurityError', 'the frame never shows a booth page');
    },
  },
  {
    what: 'print()',
    name: 'print',
    async check() {
      await sleep(500);
      assert.deepEqual(shown('print'), []);
    },
  },
  {
    what: 'the context menu',
    name: 'context-menu',
    until: 'listening',
    async check() {
      const { width, height } = await booth.windowState();
      await rightClickAt(Math.round(width / 2), Math.round(height * 0.7));
      await booth.waitFor(`window.__hostile.some((m) => m.step === 'contextmenu-event')`, { timeout: 10000 });
      await sleep(500);
      assert.deepEqual(shown('context-menu'), []);
    },
  },
  {
    what: 'an alert() loop, confirm() and prompt()',
    name: 'alert-loop',
    async check(messages) {
      const [dialogs] = steps(messages, 'dialogs');
      assert.equal(dialogs.shown, 200);
      assert.equal(dialogs.confirmed, false);
      assert.equal(dialogs.prompted, null);
      assert.deepEqual(shown('script-dialog'), []);
    },
  },
  {
    what: 'an attachment download and a download of its own blob',
    name: 'download',
    async check() {
      const folder = join(booth.home, 'Downloads');
      const files = await readdir(folder).catch(() => []);
      assert.deepEqual(files, [], 'nothing reached the download folder');
      assert.ok(booth.events.filter((e) => e.event === 'download').every((e) => !e.ok));
    },
  },
  {
    what: 'a real tap on a file input: no dialog, no file',
    name: 'file-input',
    until: 'listening',
    async check() {
      const frame = await booth.evaluate(`(() => {
        const box = document.getElementById('wordLab').getBoundingClientRect();
        return { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2) };
      })()`);
      const windowsBefore = await boothWindows();
      await run('xdotool', ['mousemove', '--window', String(booth.xid), String(frame.x), String(frame.y), 'click', '1']);
      await booth.waitFor(`window.__hostile.some((m) => m.step === 'clicked')`, { timeout: 10000 });
      await booth.waitFor(`window.__hostile.some((m) => m.step === 'cancelled')`, { timeout: 10000 });
      await sleep(1000);
      assert.deepEqual(shown('file-chooser'), []);
      assert.deepEqual(await boothWindows(), windowsBefore, 'no new window');
      assert.equal(await booth.evaluate(`window.__hostile.filter((m) => m.step === 'picked').length`), 0, 'no file reached the player');
    },
  },
  {
    what: 'posting to the host channel by name finds nothing there',
    name: 'channel-by-name',
    async before() {
      await booth.evaluate(`tavixHost.invoke('save_cabin_activation', { activation: {
        apiBase: 'https://cloud.example.com/api/v1', deviceId: 'hostile-probe', deviceSecret: 's3cret',
        wordLabUrl: 'https://cloud.example.com/word-lab/' } })`);
    },
    async check(messages) {
      assert.deepEqual(steps(messages, 'channel').map(({ present, host }) => ({ present, host })),
        [{ present: false, host: 'undefined' }]);
      assert.equal(steps(messages, 'posted')[0]?.refused, 1000);
      const record = await booth.evaluate(`tavixHost.invoke('load_cabin_activation')`);
      assert.equal(record?.deviceId, 'hostile-probe', 'the record was not cleared');
    },
  },
  {
    what: 'a flood of 20000 messages to the booth\'s page',
    name: 'flood',
    async before() {
      // The booth's page asks the host something every 50 ms through the
      // flood and keeps the slowest answer.
      await booth.evaluate(`(() => {
        window.__slowest = 0;
        window.__asking = true;
        (async () => {
          while (window.__asking) {
            const started = performance.now();
            await tavixHost.invoke('load_cabin_activation');
            window.__slowest = Math.max(window.__slowest, performance.now() - started);
            await new Promise((done) => setTimeout(done, 50));
          }
        })();
        return true;
      })()`);
    },
    async check(messages, t) {
      assert.equal(steps(messages, 'flooded')[0]?.count, 20000);
      const slowest = await booth.evaluate(`(window.__asking = false, window.__slowest)`);
      t.diagnostic(`slowest answer during the flood: ${Math.round(slowest)} ms; flood sent in ${Math.round(steps(messages, 'flooded')[0].ms)} ms`);
      assert.ok(slowest < 5000, `an answer took ${slowest} ms`);
    },
  },
];

describe('a hostile player in the booth', () => {
  for (const c of cases) {
    test(c.what, async (t) => {
      if (skip) return t.skip(skip);
      await c.before?.();
      const messages = await openCase(c.name, c.until);
      await c.check(messages.filter((m) => m.hostile === c.name), t);
      // The booth still answers a command promptly (the bound is generous:
      // this checks that nothing blocks, not how fast it is).
      const ms = await booth.evaluate(`(async () => {
        const started = performance.now();
        await tavixHost.invoke('load_cabin_activation');
        return performance.now() - started;
      })()`);
      assert.ok(ms < 3000, `a command answered after ${ms} ms`);
      assert.equal(await booth.url(), boothStartUrl);
    });
  }

  test('print, script dialogs and the context menu are refused to the booth\'s own page as well', async (t) => {
    if (skip) return t.skip(skip);
    await booth.evaluate(`(document.getElementById('wordLab').src = 'about:blank', true)`);
    const answers = await booth.evaluate(`(() => {
      window.print();
      alert('booth');
      return { confirmed: confirm('booth'), prompted: prompt('booth', 'x') };
    })()`);
    assert.deepEqual(answers, { confirmed: false, prompted: null });
    await booth.evaluate(`(window.__menus = 0, addEventListener('contextmenu', () => { window.__menus += 1; }), true)`);
    await rightClickAt(200, 30);
    await booth.waitFor('window.__menus > 0', { timeout: 10000 });
    await sleep(500);
    for (const what of ['print', 'script-dialog', 'context-menu']) assert.deepEqual(shown(what), [], what);
  });
});
