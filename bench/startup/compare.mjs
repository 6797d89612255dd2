#!/usr/bin/env node
// Start-up benchmark of the booth against Debian's chromium in --app mode
// showing the same screen document (the staged build/web folder) from a
// loopback server. Not a test: it prints medians and ratios.
//
//   tools/with-display.sh node bench/startup/compare.mjs [--runs 7] [--warmup 1] [--window 8000]
//
// TAVIX_BOOTH_BIN picks another build of the booth (as for the end-to-end
// tests); the document for chromium is then that build's staged web folder.
//
// After `--warmup` discarded runs of each program (so both start with the
// same warm file caches), for each run, interleaved, with a fresh profile:
// - time to first script: from the moment the program's process was spawned
//   (taken the same way for both) to the moment the page's classic scripts
//   (config.js, the theme script) have run, i.e. the page's
//   performance.timeOrigin + domInteractive, on the same wall clock; the
//   navigation start (timeOrigin alone) is reported beside it;
// - peak memory: the highest PSS summed over the program's process tree,
//   sampled every 100 ms during the first `--window` milliseconds.
// The booth is the test build (its control channel reads the page's timing);
// chromium is read over its DevTools port after the sampling window.
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtemp, readFile, rm, writeFile, mkdir } from 'node:fs/promises';
import { loadavg, tmpdir } from 'node:os';
import { dirname, extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { chromium } from 'playwright-core';
import { boothBinary, launchBooth } from '../../tests/e2e/lib/booth.mjs';
import { samplePeakPss } from './process-memory.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const { values: options } = parseArgs({
  options: {
    runs: { type: 'string', default: '7' },
    warmup: { type: 'string', default: '1' },
    window: { type: 'string', default: '8000' },
    // The staged folder next to the booth build under test (build/web for build/host/tavix-cabin).
    web: { type: 'string', default: join(dirname(dirname(boothBinary)), 'web') },
    chromium: { type: 'string', default: '/usr/bin/chromium' },
  },
});
const runs = Number(options.runs);
const warmup = Number(options.warmup);
const windowMs = Number(options.window);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Wall-clock times of the navigation start and of the first script.
const timingSource = `(() => {
  const nav = performance.getEntriesByType('navigation')[0];
  return nav && nav.domInteractive > 0
    ? { navigationStart: performance.timeOrigin, firstScript: performance.timeOrigin + nav.domInteractive }
    : null;
})()`;
// One-minute load average of the machine, which skews every figure here.
const load = () => Math.round(loadavg()[0] * 100) / 100;

// The staged asset set over loopback, with the same MIME types as the booth.
const types = { '.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.webp': 'image/webp' };
async function serveStaged() {
  const server = createServer(async (req, res) => {
    const path = new URL(req.url, 'http://x').pathname;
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
  return { url: `http://127.0.0.1:${server.address().port}/index.html`, close: () => server.close() };
}

// Both programs are timed from the moment spawn() hands back the child.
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
  const sampler = samplePeakPss(pid);
  await sleep(windowMs);
  const peakKiB = await sampler.stop();
  const booth = await launching;
  const timing = await booth.waitFor(timingSource, { timeout: 30000 });
  await booth.close();
  await rm(home, { recursive: true, force: true });
  return { ms: timing.firstScript - started, navigationMs: timing.navigationStart - started, peakKiB, load: loadBefore };
}

async function runChromium(url) {
  const profile = await mkdtemp(join(tmpdir(), 'tavix-bench-chromium-'));
  const loadBefore = load();
  const child = spawn(options.chromium, [
    `--app=${url}`, `--user-data-dir=${profile}`, '--no-first-run', '--no-default-browser-check',
    '--password-store=basic', '--remote-debugging-port=0', ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--window-size=1440,900', '--start-maximized',
  ], { stdio: 'ignore', env: { ...process.env } });
  const started = Date.now();
  const exited = new Promise((done) => child.on('exit', done));
  const sampler = samplePeakPss(child.pid);
  await sleep(windowMs);
  const peakKiB = await sampler.stop();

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
  return { ms: timing.firstScript - started, navigationMs: timing.navigationStart - started, peakKiB, load: loadBefore };
}

const staged = await serveStaged();
console.log(`booth ${boothBinary}, document ${options.web}, load average ${load()}`);
for (let i = 0; i < warmup; i++) {
  await runBooth();
  await runChromium(staged.url);
}
const results = { booth: [], chromium: [] };
const loadAtStart = load();
for (let i = 0; i < runs; i++) {
  results.booth.push(await runBooth());
  results.chromium.push(await runChromium(staged.url));
  console.log(`run ${i + 1}/${runs}: booth ${JSON.stringify(results.booth.at(-1))} chromium ${JSON.stringify(results.chromium.at(-1))}`);
}
staged.close();

const summary = { loadAverage: { start: loadAtStart, end: load(), median: median(Object.values(results).flat().map((r) => r.load)) } };
for (const [name, list] of Object.entries(results)) {
  summary[name] = {
    navigationStartMs: median(list.map((r) => r.navigationMs)),
    firstScriptMs: median(list.map((r) => r.ms)),
    peakPssMiB: median(list.map((r) => r.peakKiB)) / 1024,
  };
}
summary.ratio = {
  firstScript: summary.booth.firstScriptMs / summary.chromium.firstScriptMs,
  peakPss: summary.booth.peakPssMiB / summary.chromium.peakPssMiB,
};
console.log(JSON.stringify(summary, null, 2));
await mkdir(join(root, 'artifacts'), { recursive: true });
await writeFile(join(root, 'artifacts', 'bench-startup.json'), JSON.stringify({ runs, warmup, windowMs, booth: boothBinary, document: options.web, results, summary }, null, 2));
