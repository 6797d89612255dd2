#!/usr/bin/env node
// Soak of the real booth: whole visits one after another against the local
// cloud simulator with its player at the fast pace, for a set time, the lesson
// kinds taking turns. Not a test: it prints visits per minute and the growth
// per 100 visits of the memory of the booth's process tree (PSS and RSS), the
// page's DOM nodes and its live timers.
//
//   tools/with-display.sh node bench/soak/soak.mjs [--minutes 30] [--every 5] [--warmup-visits 20]
//
// TAVIX_BOOTH_BIN picks the booth build (a test build). The simulator listens
// on the port of that build's cloud origin (read from its CMakeCache.txt), so
// a build made with its own origin, e.g. -DTAVIX_CLOUD_ORIGIN=http://127.0.0.1:8797,
// soaks beside test runs that hold the default port.
//
// A visit: the QR code is shown → the simulator claims it (as the student's
// app does) → training → both rounds in the player → completion screen →
// "准备下一位学生". Every `--every` visits one sample: PSS and RSS summed over
// the process tree and per process, the page's element and node counts, its
// live timers (counted by wrappers around the page's timer functions,
// installed once the booth has booted), the load average. Samples are appended
// to artifacts/bench-soak.jsonl as they come; the summary fits a line through
// the samples after `--warmup-visits` and gives its slope per 100 visits with
// twice its standard error and the samples' own scatter around the line.
import { appendFile, mkdir, readFile, writeFile } from 'node:fs/promises';
import { loadavg } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { boothBinary, launchBooth } from '../../tests/e2e/lib/booth.mjs';
import { startSimulator } from '../../sim/simulator.mjs';
import { linearFit, spread } from '../lib/stats.mjs';
import { treeBreakdown } from '../startup/process-memory.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const { values: options } = parseArgs({
  options: {
    minutes: { type: 'string', default: '30' },
    every: { type: 'string', default: '5' },
    'warmup-visits': { type: 'string', default: '20' },
    kinds: { type: 'string', default: 'chinese,retraining,legacy,chinese-unit-2,chinese-no-audio' },
    out: { type: 'string', default: join(root, 'artifacts', 'bench-soak') },
  },
});
const minutes = Number(options.minutes);
const every = Number(options.every);
const warmupVisits = Number(options['warmup-visits']);
const kinds = options.kinds.split(',');
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The port of the build's cloud origin.
async function cloudPort() {
  const cache = await readFile(join(dirname(dirname(boothBinary)), 'CMakeCache.txt'), 'utf8').catch(() => '');
  const origin = cache.match(/^TAVIX_CLOUD_ORIGIN:STRING=(.*)$/m)?.[1] ?? 'http://127.0.0.1:8787';
  return Number(new URL(origin).port || 80);
}

const QR_SHOWN = `!!document.querySelector('#qr canvas') && document.getElementById('connectionStatus').dataset.state === 'ready'`;
const screenShown = (id) => `!document.getElementById(${JSON.stringify(id)}).classList.contains('hidden')`;

// Counts the page's live timers from now on: a timeout until it fires or is
// cleared, an interval until it is cleared.
const TIMER_CENSUS = `(() => {
  if (window.__soakTimers) return true;
  const live = new Map();
  const page = window;
  const { setTimeout: setT, setInterval: setI, clearTimeout: clearT, clearInterval: clearI } = page;
  page.setTimeout = function (fn, ms, ...rest) {
    const id = setT.call(page, function (...args) {
      live.delete(id);
      if (typeof fn === 'function') return fn.apply(this, args);
    }, ms, ...rest);
    live.set(id, 'timeout');
    return id;
  };
  page.setInterval = function (fn, ms, ...rest) {
    const id = setI.call(page, fn, ms, ...rest);
    live.set(id, 'interval');
    return id;
  };
  page.clearTimeout = function (id) { live.delete(id); return clearT.call(page, id); };
  page.clearInterval = function (id) { live.delete(id); return clearI.call(page, id); };
  window.__soakTimers = () => {
    const counts = { timeouts: 0, intervals: 0 };
    for (const kind of live.values()) counts[kind === 'interval' ? 'intervals' : 'timeouts'] += 1;
    return counts;
  };
  return true;
})()`;
const PAGE_COUNTS = `(() => {
  let nodes = 0;
  const walker = document.createTreeWalker(document, NodeFilter.SHOW_ALL);
  while (walker.nextNode()) nodes += 1;
  return { elements: document.getElementsByTagName('*').length, nodes, timers: window.__soakTimers?.() ?? null };
})()`;

const port = await cloudPort();
if (port === 8787) console.warn('soak: the booth build uses the default cloud port 8787; test runs that need it will collide');
const sim = await startSimulator({ port, player: { pace: 'fast' } });
const booth = await launchBooth({ startTimeout: 60000 });
const stop = async () => {
  await booth.kill();
  await sim.close();
};
process.on('SIGINT', () => stop().finally(() => process.exit(130)));

await booth.waitFor(screenShown('activation'), { timeout: 30000 });
const { code } = sim.control.createEnrollmentCode({ deviceLabel: '压测舱', campusName: '测试校区' });
await booth.evaluate((value) => {
  document.getElementById('cabinActivationCode').value = value;
  document.getElementById('activationForm').requestSubmit();
}, code);
await booth.waitFor(QR_SHOWN, { timeout: 30000 });
await booth.evaluate(TIMER_CENSUS);

await mkdir(dirname(options.out), { recursive: true });
const samplesFile = `${options.out}.jsonl`;
await writeFile(samplesFile, '');
const samples = [];
const started = Date.now();
const deadline = started + minutes * 60000;
let visits = 0;
const failures = [];

async function sample() {
  const processes = await treeBreakdown(booth.pid);
  const page = await booth.evaluate(PAGE_COUNTS);
  const entry = {
    visits,
    minutes: (Date.now() - started) / 60000,
    pssMiB: processes.reduce((sum, p) => sum + p.pssKiB, 0) / 1024,
    rssMiB: processes.reduce((sum, p) => sum + p.rssKiB, 0) / 1024,
    processes: processes.map(({ name, pssKiB, rssKiB }) => ({ name, pssMiB: pssKiB / 1024, rssMiB: rssKiB / 1024 })),
    elements: page.elements,
    nodes: page.nodes,
    timeouts: page.timers?.timeouts ?? null,
    intervals: page.timers?.intervals ?? null,
    load: loadavg()[0],
  };
  samples.push(entry);
  await appendFile(samplesFile, `${JSON.stringify(entry)}\n`);
  console.log(`visit ${visits} at ${entry.minutes.toFixed(1)} min: PSS ${entry.pssMiB.toFixed(1)} MiB, RSS ${entry.rssMiB.toFixed(1)} MiB, `
    + `${entry.nodes} nodes, timers ${entry.timeouts}+${entry.intervals}, load ${entry.load.toFixed(2)}`);
}

async function visit(kind) {
  await booth.waitFor(QR_SHOWN, { timeout: 30000, interval: 50 });
  sim.control.claim({ lesson: kind, studentName: `学生${visits + 1}` });
  await booth.waitFor(screenShown('training'), { timeout: 30000, interval: 50 });
  await booth.waitFor(screenShown('complete'), { timeout: 120000, interval: 100 });
  await booth.evaluate(`document.getElementById('nextStudent').click()`);
}

await sample();
while (Date.now() < deadline) {
  const kind = kinds[visits % kinds.length];
  let done = false;
  try {
    await visit(kind);
    visits += 1;
    done = true;
  } catch (error) {
    failures.push({ visits, kind, error: String(error.message).slice(0, 300) });
    console.warn(`visit ${visits + 1} (${kind}) failed: ${String(error.message).slice(0, 200)}`);
    if (failures.length > 20) break;
    // Back to a fresh code, as an operator would.
    await booth.evaluate(`document.getElementById(document.getElementById('training').classList.contains('hidden') ? 'refreshQr' : 'exitTraining').click()`).catch(() => {});
    await sleep(2000);
  }
  if (done && visits % every === 0) await sample();
}
const elapsedMin = (Date.now() - started) / 60000;
await booth.waitFor(QR_SHOWN, { timeout: 30000 }).catch(() => {});
await sample();
await stop();

// Growth per 100 visits after the warm-up, against the samples' own scatter.
const steady = samples.filter((s) => s.visits >= warmupVisits);
const growth = {};
for (const field of ['pssMiB', 'rssMiB', 'nodes', 'elements', 'timeouts', 'intervals']) {
  const points = steady.filter((s) => s[field] !== null);
  const fit = linearFit(points.map((s) => s.visits), points.map((s) => s[field]));
  growth[field] = fit && {
    per100Visits: Number((fit.slope * 100).toFixed(3)),
    twoStdErrors: Number((2 * fit.slopeStdError * 100).toFixed(3)),
    scatter: Number(fit.residualSd.toFixed(3)),
    range: spread(points.map((s) => s[field])),
  };
}
const byProcess = {};
for (const s of steady) for (const p of s.processes) (byProcess[p.name] ??= []).push([s.visits, p.pssMiB]);
const processGrowth = Object.fromEntries(Object.entries(byProcess).map(([name, points]) => {
  const fit = linearFit(points.map(([x]) => x), points.map(([, y]) => y));
  return [name, fit && { per100Visits: Number((fit.slope * 100).toFixed(3)), twoStdErrors: Number((2 * fit.slopeStdError * 100).toFixed(3)), range: spread(points.map(([, y]) => y)) }];
}));
const summary = {
  booth: boothBinary,
  minutes: Number(elapsedMin.toFixed(2)),
  visits,
  visitsPerMinute: Number((visits / elapsedMin).toFixed(2)),
  failures,
  warmupVisits,
  firstSample: samples[0] && { pssMiB: samples[0].pssMiB, rssMiB: samples[0].rssMiB, nodes: samples[0].nodes },
  afterWarmup: steady[0] && { visits: steady[0].visits, pssMiB: steady[0].pssMiB, rssMiB: steady[0].rssMiB, nodes: steady[0].nodes },
  last: samples.at(-1) && { visits: samples.at(-1).visits, pssMiB: samples.at(-1).pssMiB, rssMiB: samples.at(-1).rssMiB, nodes: samples.at(-1).nodes },
  growth,
  processGrowth,
  loadAverage: spread(samples.map((s) => s.load)),
};
await writeFile(`${options.out}.json`, JSON.stringify(summary, null, 2));
console.log(JSON.stringify(summary, null, 2));
