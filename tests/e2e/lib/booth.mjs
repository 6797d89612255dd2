// Drives the real booth program (the test build of build/host/tavix-cabin) in
// the current X display, for end-to-end tests.
//
//   import { launchBooth } from './lib/booth.mjs';
//   const booth = await launchBooth();            // fresh, isolated home (removed at exit)
//   await booth.evaluate('document.title');       // expression, may be a promise
//   await booth.evaluate((a, b) => a + b, 1, 2);   // or a function with JSON-able args
//   await booth.waitFor('document.querySelector("#qr canvas")', { timeout: 15000 });
//   await booth.screenshot('artifacts/x.png');     // the page; { window: true } for the X window
//   await booth.windowState();                     // as the window manager sees it
//   await booth.plantAtNextPlacement({ kind: 'file', content: 'x' });  // race the next download
//   await booth.close();                           // normal close (window manager close request)
//   const again = await launchBooth({ home: booth.home });  // same page storage and store files
//   await again.kill();                            // SIGKILL: a crash or power loss
//   await booth.pageProcesses();                   // [{ pid, rssMiB, pssMiB }] of its page processes
//
// Options: env (extra environment), home (reuse a home), args (extra program
// arguments), startTimeout (ms until window and first page load), onSpawn(child)
// (called with the child process right after it is started).
//
// Facts the tests can rely on:
// - The page is served from the local origin "tavix://localhost" (start page
//   tavix://localhost/index.html). Requests the page makes to other origins
//   (fetch to http://127.0.0.1:PORT, the cloud) carry the header
//   "Origin: tavix://localhost".
// - The booth is started with an isolated HOME, XDG_CONFIG_HOME
//   (<home>/.config), XDG_DATA_HOME (<home>/.local/share) and XDG_CACHE_HOME
//   (<home>/.cache); page storage lives under
//   <home>/.local/share/com.velmo.durvo.cabin/webview, exported files under
//   <home>/Downloads (the XDG download folder of that home).
// - The test build takes --test-control-fd=3: JSON lines over an inherited
//   socket (see host/test_hook/control_channel.h). Nothing listens on a port.
//   When this process goes away the socket closes and the booth quits.
// - Set TAVIX_BOOTH_BIN to run another build of the program.
import { spawn, execFile } from 'node:child_process';
import { rmSync } from 'node:fs';
import { mkdtemp, mkdir, readdir, readFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';

const run = promisify(execFile);
const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');

export const boothOrigin = 'tavix://localhost';
export const boothStartUrl = `${boothOrigin}/index.html`;
export const boothBinary = resolve(root, process.env.TAVIX_BOOTH_BIN ?? 'build/host/tavix-cabin');

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Temporary homes made here are removed when the test process exits (a home
// passed in by the caller is left alone).
const madeHomes = new Set();
process.on('exit', () => {
  for (const home of madeHomes) rmSync(home, { recursive: true, force: true });
});

function withTimeout(promise, ms, what) {
  let timer;
  const expired = new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error(`booth: ${what} timed out after ${ms} ms`)), ms);
  });
  return Promise.race([promise, expired]).finally(() => clearTimeout(timer));
}

// Reads _NET_WM_STATE, the title and the geometry of one X window.
async function describeWindow(xid) {
  const id = `0x${xid.toString(16)}`;
  const [{ stdout: props }, { stdout: info }] = await Promise.all([
    run('xprop', ['-id', id, '_NET_WM_STATE', '_NET_WM_NAME', '_NET_FRAME_EXTENTS']),
    run('xwininfo', ['-id', id]),
  ]);
  const stateLine = props.split('\n').find((line) => line.startsWith('_NET_WM_STATE')) ?? '';
  const states = new Set(stateLine.match(/_NET_WM_STATE_[A-Z_]+/g) ?? []);
  const nameMatch = props.match(/_NET_WM_NAME\([^)]*\) = "((?:[^"\\]|\\.)*)"/);
  const extents = (props.match(/_NET_FRAME_EXTENTS\(CARDINAL\) = ([\d, ]+)/)?.[1] ?? '')
    .split(',').map((n) => Number(n.trim())).filter((n) => !Number.isNaN(n));
  const field = (label) => Number(info.match(new RegExp(`${label}:\\s+(-?\\d+)`))?.[1]);
  return {
    title: nameMatch ? JSON.parse(`"${nameMatch[1]}"`) : null,
    width: field('Width'),
    height: field('Height'),
    x: field('Absolute upper-left X'),
    y: field('Absolute upper-left Y'),
    maximized: states.has('_NET_WM_STATE_MAXIMIZED_VERT') && states.has('_NET_WM_STATE_MAXIMIZED_HORZ'),
    fullscreen: states.has('_NET_WM_STATE_FULLSCREEN'),
    minimized: states.has('_NET_WM_STATE_HIDDEN'),
    frame: extents.length === 4 ? { left: extents[0], right: extents[1], top: extents[2], bottom: extents[3] } : null,
    states: [...states],
    xid: id,
  };
}

// The engine's page processes started (directly or through its sandbox) by
// the process `root`, with their resident and proportional sizes in MiB.
export async function pageProcessesOf(root) {
  const parents = new Map();
  const names = new Map();
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = await readFile(`/proc/${entry}/stat`, 'utf8');
      const close = stat.lastIndexOf(')');
      names.set(Number(entry), stat.slice(stat.indexOf('(') + 1, close));
      parents.set(Number(entry), Number(stat.slice(close + 2).split(' ')[1]));
    } catch {
      // gone meanwhile
    }
  }
  const descends = (pid) => {
    for (let at = parents.get(pid); at && at > 1; at = parents.get(at)) if (at === root) return true;
    return false;
  };
  const found = [];
  for (const [pid, name] of names) {
    if (!name.startsWith('WebKitWebProces') || !descends(pid)) continue;
    try {
      const rollup = await readFile(`/proc/${pid}/smaps_rollup`, 'utf8');
      const field = (label) => Number(rollup.match(new RegExp(`^${label}:\\s+(\\d+) kB`, 'm'))?.[1] ?? 0) / 1024;
      found.push({ pid, rssMiB: Math.round(field('Rss')), pssMiB: Math.round(field('Pss')) });
    } catch {
      // gone meanwhile
    }
  }
  return found.sort((a, b) => a.pid - b.pid);
}

export async function launchBooth({ env = {}, home, args = [], startTimeout = 30000, onSpawn } = {}) {
  if (!home) {
    home = await mkdtemp(join(tmpdir(), 'tavix-booth-'));
    madeHomes.add(home);
  }
  const xdg = {
    HOME: home,
    XDG_CONFIG_HOME: join(home, '.config'),
    XDG_DATA_HOME: join(home, '.local', 'share'),
    XDG_CACHE_HOME: join(home, '.cache'),
  };
  await Promise.all(Object.values(xdg).map((dir) => mkdir(dir, { recursive: true })));

  const child = spawn(boothBinary, ['--test-control-fd=3', ...args], {
    env: {
      ...process.env,
      NO_AT_BRIDGE: '1',
      GTK_A11Y: 'none',
      DBUS_SESSION_BUS_ADDRESS: process.env.DBUS_SESSION_BUS_ADDRESS ?? 'disabled:',
      ...xdg,
      ...env,
    },
    stdio: ['ignore', 'pipe', 'pipe', 'pipe'],
  });
  onSpawn?.(child);
  const control = child.stdio[3];
  let stderr = '';
  child.stdout.on('data', () => {});
  child.stderr.on('data', (chunk) => { stderr += chunk; });

  const exited = new Promise((done) => child.on('exit', (code, signal) => done({ code, signal })));
  let hasExited = false;
  exited.then(() => { hasExited = true; });

  const pending = new Map();
  const events = [];
  const listeners = new Set();
  let nextId = 1;
  let buffer = '';
  control.setEncoding('utf8');
  control.on('data', (chunk) => {
    buffer += chunk;
    let newline;
    while ((newline = buffer.indexOf('\n')) >= 0) {
      const line = buffer.slice(0, newline);
      buffer = buffer.slice(newline + 1);
      if (!line.trim()) continue;
      const message = JSON.parse(line);
      if (message.event) {
        events.push(message);
        for (const listener of listeners) listener(message);
      } else if (pending.has(message.id)) {
        const { resolve: done, reject: fail } = pending.get(message.id);
        pending.delete(message.id);
        if (message.ok) done(message.value);
        else fail(new Error(`booth: ${message.error}`));
      }
    }
  });
  control.on('error', () => {});
  exited.then(({ code, signal }) => {
    for (const { reject: fail } of pending.values())
      fail(new Error(`booth exited (code ${code}, signal ${signal}) during a request\n${stderr}`));
    pending.clear();
  });

  const request = (op, fields = {}, timeout = 30000) => {
    if (hasExited) return Promise.reject(new Error(`booth has exited\n${stderr}`));
    const id = nextId++;
    const answer = new Promise((done, fail) => pending.set(id, { resolve: done, reject: fail }));
    control.write(`${JSON.stringify({ id, op, ...fields })}\n`);
    return withTimeout(answer, timeout, op);
  };

  // Resolves with the first event (past or future) that matches.
  const waitForEvent = (name, match = () => true, timeout = 15000) => {
    const seen = events.find((event) => event.event === name && match(event));
    if (seen) return Promise.resolve(seen);
    let listener;
    const found = new Promise((done, fail) => {
      listener = (event) => { if (event.event === name && match(event)) done(event); };
      listeners.add(listener);
      exited.then(({ code, signal }) => fail(new Error(`booth exited (code ${code}, signal ${signal})\n${stderr}`)));
    });
    return withTimeout(found, timeout, `waiting for ${name}`).finally(() => listeners.delete(listener));
  };

  const ready = await waitForEvent('ready', () => true, startTimeout);
  await waitForEvent('load', (event) => event.uri.startsWith(boothOrigin), startTimeout);
  const xid = ready.xid;

  const evaluate = (source, ...params) => {
    const expression = typeof source === 'function'
      ? `(${source})(...${JSON.stringify(params)})`
      : String(source);
    return request('evaluate', { source: expression });
  };

  const booth = {
    home,
    pid: child.pid,
    xid,
    origin: boothOrigin,
    process: child,
    events,
    exited,
    get stderr() { return stderr; },
    evaluate,
    async waitFor(predicate, { timeout = 10000, interval = 100 } = {}) {
      const deadline = Date.now() + timeout;
      let last;
      for (;;) {
        try {
          last = await evaluate(predicate);
          if (last) return last;
        } catch (error) {
          last = error;
        }
        if (Date.now() > deadline) {
          throw new Error(`booth: waitFor timed out after ${timeout} ms: ${String(predicate).slice(0, 200)} (last: ${last})`);
        }
        await sleep(interval);
      }
    },
    waitForEvent,
    // Current top-level address, as the host sees it.
    async url() { return (await request('state')).uri; },
    // The next finished download finds this at its name just before it is
    // placed: { kind: 'file', content } or { kind: 'symlink', target }.
    plantAtNextPlacement: (what) => request('plantAtNextPlacement', what),
    async screenshot(pngPath, { window = false } = {}) {
      await mkdir(dirname(resolve(pngPath)), { recursive: true });
      if (window) await run('import', ['-window', `0x${xid.toString(16)}`, pngPath]);
      else await request('snapshot', { path: resolve(pngPath) });
      return pngPath;
    },
    windowState: () => describeWindow(xid),
    pageProcesses: () => pageProcessesOf(child.pid),
    async kill() {
      if (!hasExited) child.kill('SIGKILL');
      return exited;
    },
    async close({ timeout = 10000 } = {}) {
      if (hasExited) return exited;
      await run('wmctrl', ['-i', '-c', `0x${xid.toString(16)}`]).catch(() => child.kill('SIGTERM'));
      try {
        return await withTimeout(exited, timeout, 'close');
      } catch (error) {
        child.kill('SIGKILL');
        throw error;
      }
    },
  };
  return booth;
}
