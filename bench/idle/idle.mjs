#!/usr/bin/env node
// Idle cost of the booth against Debian's chromium in --app mode: both show
// the same build's staged screen document, enrolled against the same local
// simulator, maximized on the same display, rendering in software as the
// machine has it. Not a test: it prints the CPU share of one core of each
// program's whole process tree, by process (window, page, network, gpu),
// with medians and spreads over interleaved rounds.
//
//   tools/with-display.sh node bench/idle/idle.mjs [--rounds 5] [--window 60000]
//
// Per round and program (the order rotates from round to round), two runs
// with fresh profiles:
// - motion allowed: the QR screen with the decorations moving, then with the
//   motion toggle pressed (paused); after a claim, the training screen with
//   the player held, moving and paused;
// - reduced motion preferred (the booth: GTK's gtk-enable-animations off in
//   its settings.ini; chromium: --force-prefers-reduced-motion): the QR and
//   the training screen.
// Each figure is one `--window` of wall-clock time after `--settle` ms.
import { spawn } from 'node:child_process';
import { mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { loadavg, tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { chromium } from 'playwright-core';
import { startSimulator } from '../../sim/simulator.mjs';
import { boothBinary, launchBooth } from '../../tests/e2e/lib/booth.mjs';
import { serveWeb } from '../../tests/e2e/lib/serve-web.mjs';
import { ratio, spread } from '../lib/stats.mjs';
import { cpuWindow } from './process-cpu.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const buildDir = dirname(dirname(boothBinary));
const { values: options } = parseArgs({
  options: {
    rounds: { type: 'string', default: '5' },
    window: { type: 'string', default: '60000' },
    settle: { type: 'string', default: '5000' },
    programs: { type: 'string', default: 'booth,chromium' },
    // Which figures to take: screen-mode pairs, e.g. qr-moving,training-paused.
    screens: { type: 'string', default: 'qr-moving,qr-paused,training-moving,training-paused,qr-reduced,training-reduced' },
    // The staged folder next to the booth build under test (build/web for build/host/tavix-cabin).
    web: { type: 'string', default: join(buildDir, 'web') },
    chromium: { type: 'string', default: '/usr/bin/chromium' },
    out: { type: 'string', default: join(root, 'artifacts', 'bench-idle.json') },
  },
});
const rounds = Number(options.rounds);
const screens = new Set(options.screens.split(',').map((name) => name.replace('-', ' ')));
const windowMs = Number(options.window);
const settleMs = Number(options.settle);
const CLOUD_PORT = 8787; // the build's cloud origin
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const load = () => Math.round(loadavg()[0] * 100) / 100;

const QR_SHOWN = `(() => !!document.querySelector('#qr canvas') &&
  document.getElementById('connectionStatus').dataset.state === 'ready')()`;
const ENROLL_FORM = `!document.getElementById('activation').classList.contains('hidden')`;
const TRAINING_SHOWN = `(() => !document.getElementById('training').classList.contains('hidden') &&
  !!document.getElementById('wordLab').getAttribute('src'))()`;
const PRESS_TOGGLE = `(() => { document.querySelector('.na-motion-toggle').click();
  return document.body.classList.contains('na-motion-paused'); })()`;
const PAGE_FACTS = `(() => ({ width: innerWidth, height: innerHeight,
  reducedMotion: matchMedia('(prefers-reduced-motion: reduce)').matches,
  paused: document.body.classList.contains('na-motion-paused') }))()`;

async function waitFor(program, expression, timeout = 30000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    if (await program.evaluate(expression).catch(() => false)) return;
    if (Date.now() > deadline) throw new Error(`${program.name}: timed out waiting for ${expression.slice(0, 120)}`);
    await sleep(200);
  }
}

// The booth with a fresh home; reduced motion through GTK's own setting,
// which WebKitGTK hands to the page as the reduced-motion preference.
async function startBooth(reduced) {
  const home = await mkdtemp(join(tmpdir(), 'tavix-bench-idle-'));
  if (reduced) {
    await mkdir(join(home, '.config', 'gtk-3.0'), { recursive: true });
    await writeFile(join(home, '.config', 'gtk-3.0', 'settings.ini'), '[Settings]\ngtk-enable-animations=false\n');
  }
  const booth = await launchBooth({ home, startTimeout: 60000 });
  return {
    name: 'booth',
    pid: booth.pid,
    evaluate: (expression) => booth.evaluate(expression),
    async close() {
      await booth.kill();
      await rm(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    },
  };
}

// Chromium in --app mode, maximized, on the staged document from loopback.
async function startChromium(reduced, url) {
  const profile = await mkdtemp(join(tmpdir(), 'tavix-bench-idle-chromium-'));
  const child = spawn(options.chromium, [
    `--app=${url}`, `--user-data-dir=${profile}`, '--no-first-run', '--no-default-browser-check',
    '--password-store=basic', '--remote-debugging-port=0', '--start-maximized',
    ...(reduced ? ['--force-prefers-reduced-motion'] : []),
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
  ], { stdio: 'ignore' });
  const exited = new Promise((done) => child.on('exit', done));
  let port;
  for (let i = 0; i < 300 && !port; i++) {
    await sleep(100);
    port = await readFile(join(profile, 'DevToolsActivePort'), 'utf8').then((t) => t.split('\n')[0]).catch(() => null);
  }
  const browser = await chromium.connectOverCDP(`http://127.0.0.1:${port}`);
  let page;
  for (let i = 0; i < 300 && !page; i++) {
    page = browser.contexts().flatMap((c) => c.pages()).find((p) => p.url().startsWith(url));
    if (!page) await sleep(100);
  }
  // The command-line switch alone leaves the media query unmatched in some
  // builds; the page's own emulation settles it.
  if (reduced) await page.emulateMedia({ reducedMotion: 'reduce' });
  return {
    name: 'chromium',
    pid: child.pid,
    evaluate: (expression) => page.evaluate(expression),
    async close() {
      await browser.close().catch(() => {});
      child.kill('SIGTERM');
      await Promise.race([exited, sleep(5000)]);
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGKILL');
      await rm(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    },
  };
}

async function measure(program) {
  await sleep(settleMs);
  const facts = await program.evaluate(PAGE_FACTS);
  const window = await cpuWindow(program.pid);
  await sleep(windowMs);
  return { ...(await window.end()), facts, load: load() };
}

// One run: enroll, QR screen, claim, training screen with the player held;
// figures only for the screens asked for.
async function run(sim, start, reduced) {
  const figures = {};
  const modes = reduced ? ['reduced'] : ['moving', 'paused'];
  const wanted = (screen) => modes.filter((mode) => screens.has(`${screen} ${mode}`));
  if (wanted('qr').length === 0 && wanted('training').length === 0) return figures;
  const program = await start(reduced);
  try {
    await waitFor(program, ENROLL_FORM, 60000);
    const { code } = sim.control.createEnrollmentCode({ deviceLabel: '一号舱', campusName: '东校区', tenantName: '测试学校' });
    await program.evaluate(`(() => { document.getElementById('cabinActivationCode').value = ${JSON.stringify(code)};
      document.getElementById('activationForm').requestSubmit(); return true; })()`);
    await waitFor(program, QR_SHOWN);
    for (const mode of modes) {
      if (mode === 'paused' && !(await program.evaluate(PRESS_TOGGLE))) throw new Error('the toggle did not pause');
      if (screens.has(`qr ${mode}`)) figures[`qr ${mode}`] = await measure(program);
    }
    if (wanted('training').length === 0) return figures;
    if (!reduced) await program.evaluate(PRESS_TOGGLE);
    sim.control.claim({ lesson: 'chinese', studentName: '孙三' });
    await waitFor(program, TRAINING_SHOWN);
    for (const mode of modes) {
      if (mode === 'paused' && !(await program.evaluate(PRESS_TOGGLE))) throw new Error('the toggle did not pause');
      if (screens.has(`training ${mode}`)) figures[`training ${mode}`] = await measure(program);
    }
  } finally {
    await program.close();
  }
  return figures;
}

const web = await serveWeb(options.web, { cloudOrigin: `http://127.0.0.1:${CLOUD_PORT}` });
const sim = await startSimulator({ port: CLOUD_PORT, allowOrigins: [new URL(web.url).origin], player: { mode: 'hold' } });
sim.control.setPlayer({ mode: 'hold' });
const starters = {
  booth: startBooth,
  chromium: (reduced) => startChromium(reduced, web.url),
};
const names = options.programs.split(',');
console.log(`booth ${boothBinary}, document ${options.web}, ${rounds} rounds of ${windowMs} ms windows, load ${load()}`);

const results = Object.fromEntries(names.map((name) => [name, []]));
for (let i = 0; i < rounds; i++) {
  const order = names.map((_, k) => names[(i + k) % names.length]);
  for (const name of order) {
    const figures = { ...(await run(sim, starters[name], false)), ...(await run(sim, starters[name], true)) };
    results[name].push(figures);
    console.log(`round ${i + 1}/${rounds} ${name}: ${Object.entries(figures).map(([k, v]) => `${k} ${v.total} %`).join(', ')} (load ${load()})`);
  }
}
await web.close();
await sim.close();

const fmt = (s) => (s.median == null ? '-' : `${s.median.toFixed(1)} (${s.min.toFixed(1)}–${s.max.toFixed(1)})`);
const summary = {};
const cases = Object.keys(results[names[0]][0]);
for (const name of names) {
  summary[name] = {};
  for (const key of cases) {
    const list = results[name].map((r) => r[key]);
    summary[name][key] = {
      total: spread(list.map((f) => f.total)),
      byRole: Object.fromEntries(Object.keys(list[0].byRole).map((role) => [role, spread(list.map((f) => f.byRole[role]))])),
      viewport: `${list[0].facts.width}×${list[0].facts.height}`,
      reducedMotion: list[0].facts.reducedMotion,
      paused: list[0].facts.paused,
    };
  }
}
console.log(`\nCPU share of one core, % median (min–max) over ${rounds} rounds of ${windowMs / 1000} s`);
for (const key of cases) {
  for (const name of names) {
    const s = summary[name][key];
    const roles = Object.entries(s.byRole).filter(([, v]) => v.max > 0).map(([role, v]) => `${role} ${fmt(v)}`).join(', ');
    console.log(`${key.padEnd(18)} ${name.padEnd(9)} ${fmt(s.total).padEnd(20)} ${roles}  [${s.viewport}${s.reducedMotion ? ', reduced motion' : ''}${s.paused ? ', paused' : ''}]`);
  }
  if (names.includes('booth') && names.includes('chromium')) {
    const perRound = results.booth.map((r, i) => r[key].total / results.chromium[i][key].total);
    const r = ratio(summary.booth[key].total.median, summary.chromium[key].total.median, perRound);
    summary[`booth÷chromium ${key}`] = r;
    console.log(`${''.padEnd(18)} booth÷chromium ${r.ofMedians} (per round ${fmt(r.perRun)})`);
  }
}
await mkdir(dirname(options.out), { recursive: true });
await writeFile(options.out, JSON.stringify({ rounds, windowMs, settleMs, booth: boothBinary, web: options.web, results, summary }, null, 2));
