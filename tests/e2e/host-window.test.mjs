// The booth's main window in the real program under a window manager: how it
// opens, its size limits, and what the page may do to it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { launchBooth } from './lib/booth.mjs';

const run = promisify(execFile);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function until(read, check, { timeout = 8000 } = {}) {
  const deadline = Date.now() + timeout;
  let last;
  while (Date.now() < deadline) {
    last = await read();
    if (check(last)) return last;
    await sleep(100);
  }
  assert.fail(`window never reached the expected state; last: ${JSON.stringify(last)}`);
}

let booth;
before(async () => { booth = await launchBooth(); });
after(async () => { await booth?.close(); });

test('opens one maximized, framed window titled "Tavix · 学习舱", not fullscreen', async () => {
  const state = await until(() => booth.windowState(), (s) => s.maximized);
  assert.equal(state.title, 'Tavix · 学习舱');
  assert.equal(state.fullscreen, false);
  assert.ok(state.frame && state.frame.top > 0, 'the system title bar is present');

  const seen = await booth.evaluate('tavixHost.windowState()');
  assert.deepEqual(
    { title: seen.title, maximized: seen.maximized, fullscreen: seen.fullscreen, decorated: seen.decorated,
      resizable: seen.resizable, visible: seen.visible, minimized: seen.minimized },
    { title: 'Tavix · 学习舱', maximized: true, fullscreen: false, decorated: true, resizable: true, visible: true,
      minimized: false });

  const { stdout } = await run('xdotool', ['search', '--all', '--pid', String(booth.pid), '--onlyvisible', '--name', '.']);
  assert.equal(stdout.trim().split('\n').length, 1, 'exactly one visible window');

  // The product icon in its small sizes, and the class the desktop entry names.
  const { stdout: props } = await run('xprop', ['-id', String(booth.xid), '_NET_WM_ICON', 'WM_CLASS']);
  const sizes = [...props.matchAll(/Icon \((\d+) x \d+\)/g)].map((m) => Number(m[1]));
  for (const size of [16, 24, 32, 48, 64]) assert.ok(sizes.includes(size), `icon ${size} px in ${sizes}`);
  assert.match(props, /WM_CLASS\(STRING\) = "tavix-cabin"/);

  await booth.waitFor(`document.querySelector('#connectionBadge') && document.readyState === 'complete'`);
  await sleep(500);
  await booth.screenshot('artifacts/host-first-screen.png', { window: true });
});

test('restoring gives 1440×900 and the window cannot be made smaller than 1024×700', async () => {
  await run('wmctrl', ['-i', '-r', booth.xid.toString(), '-b', 'remove,maximized_vert,maximized_horz']);
  const restored = await until(() => booth.windowState(), (s) => !s.maximized && s.width === 1440);
  assert.equal(restored.height, 900);

  await run('xdotool', ['windowsize', String(booth.xid), '600', '400']);
  await sleep(800);
  const shrunk = await booth.windowState();
  assert.ok(shrunk.width >= 1024 && shrunk.height >= 700, `stays at least 1024×700, got ${shrunk.width}×${shrunk.height}`);

  await run('wmctrl', ['-i', '-r', booth.xid.toString(), '-b', 'add,maximized_vert,maximized_horz']);
  await until(() => booth.windowState(), (s) => s.maximized);
});

test('the page switches its window to fullscreen and back', async () => {
  assert.equal(await booth.evaluate('tavixHost.setFullscreen(true)'), null);
  let state = await until(() => booth.windowState(), (s) => s.fullscreen);
  assert.equal((await booth.evaluate('tavixHost.windowState()')).fullscreen, true);

  // Asking for the state it is already in succeeds at once.
  await booth.evaluate('tavixHost.setFullscreen(true)');

  await booth.evaluate('tavixHost.setFullscreen(false)');
  state = await until(() => booth.windowState(), (s) => !s.fullscreen);
  assert.equal(state.maximized, true);
  assert.equal((await booth.evaluate('tavixHost.windowState()')).fullscreen, false);

  const refused = await booth.evaluate(`tavixHost.setFullscreen('yes').then(() => 'resolved', (e) => typeof e)`);
  assert.equal(refused, 'string');
});

test('of two quick fullscreen requests the last one decides', async () => {
  try {
    for (const [first, last] of [[true, false], [false, true]]) {
      const answers = await booth.evaluate(`Promise.allSettled([tavixHost.setFullscreen(${first}),
        tavixHost.setFullscreen(${last})]).then((all) => all.map((answer) => answer.status))`);
      assert.equal(answers[1], 'fulfilled', `${first} then ${last}: the last request succeeds`);
      await sleep(1000);
      assert.equal((await booth.windowState()).fullscreen, last, `${first} then ${last}: the window follows the last request`);
    }
  } finally {
    await booth.evaluate('tavixHost.setFullscreen(false).catch(() => null)');
    await until(() => booth.windowState(), (s) => !s.fullscreen && s.maximized);
  }
});

test('the page can do nothing else to its window', async () => {
  const api = await booth.evaluate(`({
    keys: Object.keys(tavixHost).sort(),
    frozen: Object.isFrozen(tavixHost) && Object.isFrozen(tavixHost.app),
    replaced: (() => { try { window.tavixHost = {}; } catch {} return typeof tavixHost.invoke; })(),
  })`);
  assert.deepEqual(api, { keys: ['app', 'invoke', 'setFullscreen', 'windowState'], frozen: true, replaced: 'function' });

  const before = await booth.windowState();
  await booth.evaluate(`(() => {
    window.resizeTo(800, 600);
    window.moveTo(50, 50);
    document.title = 'changed by the page';
    window.open('tavix://localhost/index.html', '_blank');
    window.close();
    // The host's channel itself lives in the host's own script world: the
    // page cannot post to it straight, without the bridge.
    if (window.webkit?.messageHandlers?.tavixHost) throw new Error('the page sees the host channel');
    return true;
  })()`);
  await sleep(1500);
  const after = await booth.windowState();
  assert.deepEqual(
    { title: after.title, width: after.width, height: after.height, maximized: after.maximized, fullscreen: after.fullscreen },
    { title: before.title, width: before.width, height: before.height, maximized: true, fullscreen: false });
  const { stdout } = await run('xdotool', ['search', '--all', '--pid', String(booth.pid), '--onlyvisible', '--name', '.']);
  assert.equal(stdout.trim().split('\n').length, 1, 'no second window');
  assert.equal(await booth.evaluate('typeof tavixHost.invoke'), 'function', 'the booth still runs its page');
});
