#!/usr/bin/env node
// Start-up benchmark of the booth against its floor (floor/floor.cpp: the
// same engine and scheme serving the same document, nothing else) and against
// Debian's chromium in --app mode showing the same screen document (the staged
// web folder of the booth build) from a loopback server. Not a test: it prints
// medians, spreads and ratios.
//
//   tools/with-display.sh node bench/startup/compare.mjs [--runs 9] [--warmup 1] [--window 8000]
//
// TAVIX_BOOTH_BIN picks another build of the booth (as for the end-to-end
// tests); the floor is built next to it and both the floor and chromium show
// that build's staged web folder.
//
// After `--warmup` discarded runs of each program (so all start with warm
// file caches), `--runs` rounds follow; each round runs the three programs
// once, each with a fresh profile, in an order that rotates from round to
// round. Per run:
// - time to first script: from the moment spawn() hands back the child to the
//   page's performance.timeOrigin + domInteractive (the document's classic
//   scripts config.js and the theme script have run), on the same wall clock;
// - the CPU time (user + system) the program's process tree had spent by then,
//   which a loaded machine skews far less than the wall-clock time;
// - the navigation start (timeOrigin) and the document's responseEnd beside it;
// - peak memory: the highest PSS (and RSS) summed over the program's process
//   tree, sampled every 100 ms during the first `--window` milliseconds, and
//   each process's share at the end of the window;
// - booth and floor: their own start moments (main entered, context built,
//   window shown, load started) and the requests their page made, so the
//   booth's start can be laid out step by step beside the floor's.
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtemp, readFile, rm, writeFile, mkdir } from 'node:fs/promises';
import { loadavg, tmpdir } from 'node:os';
import { dirname, extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { chromium } from 'playwright-core';
import { boothBinary, launchBooth } from '../../tests/e2e/lib/booth.mjs';
import { boothRequest } from '../lib/booth-request.mjs';
import { spread, ratio } from '../lib/stats.mjs';
import { ensureFloor, launchFloor } from './floor-program.mjs';
import { cpuAt, sampleTree, treeBreakdown } from './process-memory.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const buildDir = dirname(dirname(boothBinary));
const { values: options } = parseArgs({
  options: {
    runs: { type: 'string', default: '9' },
    warmup: { type: 'string', default: '1' },
    window: { type: 'string', default: '8000' },
    // The staged folder next to the booth build under test (build/web for build/host/tavix-cabin).
    web: { type: 'string', default: join(buildDir, 'web') },
    chromium: { type: 'string', default: '/usr/bin/chromium' },
    out: { type: 'string', default: join(root, 'artifacts', 'bench-startup.json') },
  },
});
const runs = Number(options.runs);
const warmup = Number(options.warmup);
const windowMs = Number(options.window);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Wall-clock times of the navigation start, the document's arrival and the first script.
const timingSource = `(() => {
  const nav = performance.getEntriesByType('navigation')[0];
  return nav && nav.domInteractive > 0
    ? { navigationStart: performance.timeOrigin, responseEnd: performance.timeOrigin + nav.responseEnd,
        firstScript: performance.timeOrigin + nav.domInteractive }
    : null;
})()`;
// One-minute load average of the machine, which skews every figure here.
const load = () => Math.round(loadavg()[0] * 100) / 100;

// The environment the booth driver gives the booth, with a fresh home.
async function isolatedEnv(prefix) {
  const home = await mkdtemp(join(tmpdir(), prefix));
  const xdg = {
    HOME: home,
    XDG_CONFIG_HOME: join(home, '.config'),
    XDG_DATA_HOME: join(home, '.local', 'share'),
    XDG_CACHE_HOME: join(home, '.cache'),
  };
  await Promise.all(Object.values(xdg).map((dir) => mkdir(dir, { recursive: true })));
  return {
    home,
    env: {
      ...process.env, NO_AT_BRIDGE: '1', GTK_A11Y: 'none',
      DBUS_SESSION_BUS_ADDRESS: process.env.DBUS_SESSION_BUS_ADDRESS ?? 'disabled:', ...xdg,
    },
  };
}

// The staged asset set over loopback, with the same MIME types as the booth.
const types = { '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.webp': 'image/webp' };
async function serveStaged() {
  const requests = [];
  const server = createServer(async (req, res) => {
    const path = new URL(req.url, 'http://x').pathname;
    requests.push({ uri: req.url, ms: Date.now() });
    const name = path === '/' ? 'index.html' : path.slice(1);
    try {
      const body = await readFile(join(options.web, name));
      res.writeHead(200, { 'content-type': types[extname(name)] ?? 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  return {
    url: `http://127.0.0.1:${server.address().port}/index.html`,
    requests,
    close: () => server.close(),
  };
}

// Moments relative to the spawn, in ms.
const since = (started, moments) =>
  Object.fromEntries(Object.entries(moments).filter(([, ms]) => ms).map(([name, ms]) => [name, ms - started]));
const pageMoments = (timing) => ({
  'navigation start': timing.navigationStart,
  'first request served': timing.responseEnd,
  'first script': timing.firstScript,
});
// Addresses asked for more than once.
const repeated = (requests) => {
  const counts = new Map();
  for (const { uri } of requests) counts.set(uri, (counts.get(uri) ?? 0) + 1);
  return [...counts].filter(([, n]) => n > 1).map(([uri, n]) => `${uri} ×${n}`);
};

// Every program is timed from the moment spawn() hands back the child.
async function runBooth() {
  const home = await mkdtemp(join(tmpdir(), 'tavix-bench-booth-'));
  const loadBefore = load();
  let started;
  let pid;
  const launching = launchBooth({
    home,
    startTimeout: windowMs * 4,
    onSpawn: (child) => {
      started = Date.now();
      pid = child.pid;
    },
  });
  while (!pid) await sleep(1);
  const sampler = sampleTree(pid);
  await sleep(windowMs);
  const processes = await treeBreakdown(pid);
  const { peakKiB, peakRssKiB, cpu } = await sampler.stop();
  const booth = await launching;
  const timing = await booth.waitFor(timingSource, { timeout: 30000 });
  const marks = await boothRequest(booth, 'marks');
  await booth.close();
  // Its helper processes may still be writing into the profile for a moment.
  await rm(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  return roundFigures({
    timing, started, cpu, peakKiB, peakRssKiB, loadBefore, moments: marks.moments, requests: marks.requests, processes,
  });
}

// One program's figures for one round, from its page timing and samples.
function roundFigures({ timing, started, cpu, peakKiB, peakRssKiB, loadBefore, moments, requests, processes }) {
  return {
    ms: timing.firstScript - started,
    cpuMs: cpuAt(cpu, timing.firstScript),
    navigationMs: timing.navigationStart - started,
    peakKiB,
    peakRssKiB,
    load: loadBefore,
    moments: since(started, { ...moments, ...pageMoments(timing) }),
    repeated: repeated(requests),
    processes,
  };
}

async function runFloor(binary) {
  const { home, env } = await isolatedEnv('tavix-bench-floor-');
  const loadBefore = load();
  const floor = launchFloor(binary, options.web, env);
  const started = Date.now();
  const sampler = sampleTree(floor.child.pid);
  await sleep(windowMs);
  const processes = await treeBreakdown(floor.child.pid);
  const { peakKiB, peakRssKiB, cpu } = await sampler.stop();
  const timing = await Promise.race([floor.timing, sleep(30000).then(() => null)]);
  await floor.stop();
  await rm(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  if (!timing) throw new Error('the floor did not finish loading its page');
  return roundFigures({
    timing, started, cpu, peakKiB, peakRssKiB, loadBefore, moments: floor.marks, requests: floor.requests, processes,
  });
}

async function runChromium(staged) {
  const url = staged.url;
  const profile = await mkdtemp(join(tmpdir(), 'tavix-bench-chromium-'));
  const loadBefore = load();
  const firstRequest = staged.requests.length;
  const child = spawn(options.chromium, [
    `--app=${url}`, `--user-data-dir=${profile}`, '--no-first-run', '--no-default-browser-check',
    '--password-store=basic', '--remote-debugging-port=0', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--window-size=1440,900', '--start-maximized',
  ], { stdio: 'ignore', env: { ...process.env } });
  const started = Date.now();
  const exited = new Promise((done) => child.on('exit', done));
  const sampler = sampleTree(child.pid);
  await sleep(windowMs);
  const processes = await treeBreakdown(child.pid);
  const { peakKiB, peakRssKiB, cpu } = await sampler.stop();

  const port = (await readFile(join(profile, 'DevToolsActivePort'), 'utf8')).split('\n')[0];
  const browser = await chromium.connectOverCDP(`http://127.0.0.1:${port}`);
  const page = browser.contexts().flatMap((c) => c.pages()).find((p) => p.url().startsWith(url.replace('index.html', '')));
  const timing = await page.evaluate(timingSource);
  await browser.close().catch(() => {});
  child.kill('SIGTERM');
  await Promise.race([exited, sleep(5000)]);
  if (child.exitCode === null) child.kill('SIGKILL');
  // Its helper processes may still be writing into the profile for a moment.
  await rm(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  return {
    ms: timing.firstScript - started,
    cpuMs: cpuAt(cpu, timing.firstScript),
    navigationMs: timing.navigationStart - started,
    peakKiB,
    peakRssKiB,
    load: loadBefore,
    moments: since(started, pageMoments(timing)),
    repeated: repeated(staged.requests.slice(firstRequest)),
    processes,
  };
}

const floorBinary = await ensureFloor(buildDir);
const staged = await serveStaged();
console.log(`booth ${boothBinary}, floor ${floorBinary}, document ${options.web}, load average ${load()}`);
const programs = {
  booth: () => runBooth(),
  floor: () => runFloor(floorBinary),
  chromium: () => runChromium(staged),
};
const names = Object.keys(programs);
for (let i = 0; i < warmup; i++) for (const name of names) await programs[name]();

const results = Object.fromEntries(names.map((name) => [name, []]));
const loadAtStart = load();
for (let i = 0; i < runs; i++) {
  // The order rotates, so no program always follows the same one.
  const order = names.map((_, k) => names[(i + k) % names.length]);
  for (const name of order) results[name].push(await programs[name]());
  const line = names.map((name) => {
    const r = results[name].at(-1);
    return `${name} ${Math.round(r.ms)} ms ${Math.round(r.peakKiB / 1024)} MiB${r.repeated.length ? ` (again: ${r.repeated.join(', ')})` : ''}`;
  });
  console.log(`round ${i + 1}/${runs} [${order.join(' → ')}] load ${load()}: ${line.join(' | ')}`);
}
staged.close();

const summary = {
  loadAverage: {
    start: loadAtStart,
    end: load(),
    ...spread(Object.values(results).flat().map((r) => r.load)),
  },
};
for (const [name, list] of Object.entries(results)) {
  summary[name] = {
    firstScriptMs: spread(list.map((r) => r.ms)),
    cpuToFirstScriptMs: spread(list.map((r) => r.cpuMs)),
    navigationStartMs: spread(list.map((r) => r.navigationMs)),
    peakPssMiB: spread(list.map((r) => r.peakKiB / 1024)),
    peakRssMiB: spread(list.map((r) => r.peakRssKiB / 1024)),
    runsWithRepeatedRequests: list.filter((r) => r.repeated.length).length,
  };
}
// Ratios: of the medians (the goals), and per round (their spread).
const perRound = (a, b, field) => results[a].map((r, i) => r[field] / results[b][i][field]);
summary.ratio = {};
for (const other of ['floor', 'chromium']) {
  summary.ratio[`booth÷${other}`] = {
    firstScript: ratio(summary.booth.firstScriptMs.median, summary[other].firstScriptMs.median, perRound('booth', other, 'ms')),
    cpuToFirstScript: ratio(summary.booth.cpuToFirstScriptMs.median, summary[other].cpuToFirstScriptMs.median, perRound('booth', other, 'cpuMs')),
    peakPss: ratio(summary.booth.peakPssMiB.median, summary[other].peakPssMiB.median, perRound('booth', other, 'peakKiB')),
    peakRss: ratio(summary.booth.peakRssMiB.median, summary[other].peakRssMiB.median, perRound('booth', other, 'peakRssKiB')),
  };
}
// The booth's start step by step, and the floor's beside it: ms from the spawn.
summary.moments = {};
for (const name of ['booth', 'floor', 'chromium']) {
  const moments = {};
  for (const key of Object.keys(results[name][0].moments)) {
    moments[key] = spread(results[name].map((r) => r.moments[key]).filter((v) => v !== undefined));
  }
  summary.moments[name] = Object.fromEntries(Object.entries(moments).sort(([, a], [, b]) => a.median - b.median));
}
// Memory by process at the end of the sampling window, medians.
summary.processesMiB = {};
for (const name of names) {
  const byName = {};
  for (const run of results[name]) {
    const perName = {};
    for (const p of run.processes) perName[p.name] = (perName[p.name] ?? 0) + p.pssKiB / 1024;
    for (const [processName, mib] of Object.entries(perName)) (byName[processName] ??= []).push(mib);
  }
  summary.processesMiB[name] = Object.fromEntries(Object.entries(byName).map(([k, v]) => [k, spread(v).median]));
}
// The report: medians with (min–max).
const fmt = (s, digits = 0) => (s?.median == null ? '-' : `${s.median.toFixed(digits)} (${s.min.toFixed(digits)}–${s.max.toFixed(digits)})`);
console.log(`\n${runs} rounds, load average ${fmt(summary.loadAverage, 2)}`);
for (const name of names) {
  const s = summary[name];
  console.log(`${name.padEnd(9)} first script ${fmt(s.firstScriptMs)} ms (CPU ${fmt(s.cpuToFirstScriptMs)} ms), navigation start ${fmt(s.navigationStartMs)} ms, peak PSS ${fmt(s.peakPssMiB)} MiB, peak RSS sum ${fmt(s.peakRssMiB)} MiB${s.runsWithRepeatedRequests ? `, repeated requests in ${s.runsWithRepeatedRequests} runs` : ''}`);
}
for (const [pair, r] of Object.entries(summary.ratio)) {
  console.log(`${pair.padEnd(15)} first script ${r.firstScript.ofMedians} (per round ${fmt(r.firstScript.perRun, 2)}), CPU to first script ${r.cpuToFirstScript.ofMedians} (per round ${fmt(r.cpuToFirstScript.perRun, 2)}), peak PSS ${r.peakPss.ofMedians} (per round ${fmt(r.peakPss.perRun, 2)}), peak RSS sum ${r.peakRss.ofMedians} (per round ${fmt(r.peakRss.perRun, 2)})`);
}
for (const name of ['booth', 'floor', 'chromium']) {
  console.log(`${name} start, ms from spawn: ${Object.entries(summary.moments[name]).map(([k, v]) => `${k} ${fmt(v)}`).join(' → ')}`);
}
for (const name of names) {
  console.log(`${name} PSS by process at ${windowMs} ms (MiB): ${Object.entries(summary.processesMiB[name]).map(([k, v]) => `${k} ${v.toFixed(1)}`).join(', ')}`);
}
await mkdir(dirname(options.out), { recursive: true });
await writeFile(options.out, JSON.stringify({
  runs, warmup, windowMs, booth: boothBinary, floor: floorBinary, document: options.web, results, summary,
}, null, 2));
