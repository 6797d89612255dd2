#!/usr/bin/env node
// QR code encode and draw per code, in the page: the booth's own encoder
// (web/controller/handoff/encoder.js over the libqrencode module of the build) and
// drawing (web/controller/handoff/draw.js), bundled and minified the way the
// booth's app.js is, run in the real booth (WebKitGTK, test build) and in
// chromium. Not a test: it prints per-code times.
//
//   tools/with-display.sh node bench/qr/qr.mjs [--codes 300] [--batch 20] [--only booth|chromium]
//     [--first-samples 7] [--request-ms 150]
//
// TAVIX_BOOTH_BIN picks the booth build; its QR encoder module
// (<build>/qrencode/qrencode.mjs) is the one bundled. Payloads look like the
// cloud's ("ZQ1:" and 32 base64url characters), a new one for every code.
// Per engine:
// - first code: module set-up (the compiled libqrencode is instantiated on the
//   first encode), encode and draw;
// - per code after that: encode, draw and both, each code timed alone
//   (the page clock may be coarse: WebKit gives whole milliseconds or less);
// - per code in batches: `--batch` codes timed together, divided by the count,
//   which resolves what a coarse clock cannot;
// - the first code after start, as the booth shows it: the handoff request
//   is in flight for `--request-ms`, then its answer is encoded and drawn.
//   Timed from the answer to the drawn code, in a fresh page each sample
//   (a fresh booth for the booth), with the encoder set up on the first
//   encode ("cold") and with its set-up started while the request is in
//   flight ("prepared"), the two alternating.
import { existsSync } from 'node:fs';
import { mkdir, writeFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';
import { build } from 'esbuild';
import { chromium } from 'playwright-core';
import { boothBinary, launchBooth } from '../../tests/e2e/lib/booth.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
const { values: options } = parseArgs({
  options: {
    codes: { type: 'string', default: '300' },
    batch: { type: 'string', default: '20' },
    only: { type: 'string' },
    chromium: { type: 'string', default: '/usr/bin/chromium' },
    out: { type: 'string', default: join(root, 'artifacts', 'bench-qr.json') },
    'first-samples': { type: 'string', default: '7' },
    'request-ms': { type: 'string', default: '150' },
  },
});
const codes = Number(options.codes);
const batch = Number(options.batch);
const firstSamples = Number(options['first-samples']);
const requestMs = Number(options['request-ms']);
const qrencode = join(dirname(dirname(boothBinary)), 'qrencode', 'qrencode.mjs');
if (!existsSync(qrencode)) throw new Error(`no QR encoder module at ${qrencode}: build the booth first`);

// The page side: runs in either engine, returns the raw times in ms.
const entry = `
import createQrencodeModule from 'tavix-qrencode';
import { createQrEncoder } from './web/controller/handoff/encoder.js';
import { drawQrCanvas } from './web/controller/handoff/draw.js';

const payload = () => {
  const bytes = crypto.getRandomValues(new Uint8Array(24));
  return 'ZQ1:' + btoa(String.fromCharCode(...bytes)).replace(/\\+/g, '-').replace(/\\//g, '_').replace(/=+$/, '');
};

// The first code after start: the request in flight, then the code.
export async function firstCode(prepared, requestMs) {
  const encode = createQrEncoder(createQrencodeModule);
  const request = new Promise((resolve) => setTimeout(resolve, requestMs));
  if (prepared) void encode.prepare();
  await request;
  const t0 = performance.now();
  drawQrCanvas(document, await encode(payload()));
  return performance.now() - t0;
}

export async function run(codes, batch) {
  const encode = createQrEncoder(createQrencodeModule);
  const now = () => performance.now();
  const t0 = now();
  const firstSymbol = await encode(payload());
  const t1 = now();
  drawQrCanvas(document, firstSymbol);
  const t2 = now();
  const result = { first: { encode: t1 - t0, draw: t2 - t1 }, encode: [], draw: [], batches: [], version: firstSymbol.width };
  for (let i = 0; i < codes; i += 1) {
    const text = payload();
    const a = now();
    const symbol = await encode(text);
    const b = now();
    drawQrCanvas(document, symbol);
    const c = now();
    result.encode.push(b - a);
    result.draw.push(c - b);
  }
  for (let i = 0; i + batch <= codes; i += batch) {
    const texts = Array.from({ length: batch }, payload);
    const a = now();
    for (const text of texts) drawQrCanvas(document, await encode(text));
    result.batches.push((now() - a) / batch);
  }
  return result;
}
`;

async function bundle() {
  const built = await build({
    stdin: { contents: entry, resolveDir: root, loader: 'js' },
    bundle: true,
    format: 'iife',
    globalName: '__tavixQrBench',
    target: ['es2022'],
    minify: true,
    write: false,
    alias: { 'tavix-qrencode': qrencode },
    // The module looks for a side file next to itself; it never loads one.
    define: { 'import.meta.url': '"tavix://localhost/app.js"' },
    logLevel: 'error',
  });
  return built.outputFiles[0].text;
}

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};
const round = (v) => Number(v.toFixed(3));
const describe = (values) => ({
  median: round(percentile(values, 50)), p95: round(percentile(values, 95)),
  min: round(Math.min(...values)), max: round(Math.max(...values)), n: values.length,
});

const FIRST_CALL = (prepared) => `__tavixQrBench.firstCode(${prepared}, ${requestMs})`;

async function firstInBooth(code, prepared) {
  const booth = await launchBooth({ startTimeout: 60000 });
  try {
    return await booth.evaluate(`(async () => { ${code}\nreturn await ${FIRST_CALL(prepared)}; })()`);
  } finally {
    await booth.kill();
  }
}

async function firstInChromium(code, prepared) {
  const browser = await chromium.launch({ executablePath: options.chromium });
  try {
    const page = await browser.newPage();
    await page.setContent('<!doctype html><title>qr</title>');
    await page.addScriptTag({ content: code });
    return await page.evaluate(FIRST_CALL(prepared));
  } finally {
    await browser.close();
  }
}

// Cold and prepared alternate, so that a slow spell of the machine falls on both.
async function firstCodes(code, once) {
  const cold = [];
  const prepared = [];
  for (let i = 0; i < firstSamples; i += 1) {
    cold.push(await once(code, false));
    prepared.push(await once(code, true));
  }
  const ratios = prepared.map((p, i) => p / cold[i]);
  return { requestMs, cold: describe(cold), prepared: describe(prepared), preparedOverCold: describe(ratios) };
}

async function inBooth(code) {
  const booth = await launchBooth({ startTimeout: 60000 });
  try {
    return await booth.evaluate(`(async () => { ${code}\nreturn await __tavixQrBench.run(${codes}, ${batch}); })()`);
  } finally {
    await booth.kill();
  }
}

async function inChromium(code) {
  const browser = await chromium.launch({ executablePath: options.chromium });
  try {
    const page = await browser.newPage();
    const requests = [];
    page.on('request', (request) => requests.push(request.url()));
    await page.setContent('<!doctype html><title>qr</title>');
    await page.addScriptTag({ content: code });
    const result = await page.evaluate(([n, b]) => globalThis.__tavixQrBench.run(n, b), [codes, batch]);
    return { ...result, requests };
  } finally {
    await browser.close();
  }
}

const code = await bundle();
const engines = { booth: inBooth, chromium: inChromium };
const firstRuns = { booth: firstInBooth, chromium: firstInChromium };
const report = { codes, batch, booth: boothBinary, qrencode };
for (const [name, run] of Object.entries(engines)) {
  if (options.only && options.only !== name) continue;
  const raw = await run(code);
  const both = raw.encode.map((e, i) => e + raw.draw[i]);
  report[name] = {
    symbolWidth: raw.version,
    firstCodeMs: { encode: round(raw.first.encode), draw: round(raw.first.draw) },
    perCodeMs: { encode: describe(raw.encode), draw: describe(raw.draw), encodeAndDraw: describe(both) },
    perCodeInBatchesMs: describe(raw.batches),
    firstCodeAfterRequestMs: firstSamples > 0 ? await firstCodes(code, firstRuns[name]) : undefined,
    ...(raw.requests ? { requestsMade: raw.requests.length } : {}),
  };
  const r = report[name];
  console.log(`${name}: ${r.symbolWidth}×${r.symbolWidth} modules; first code ${r.firstCodeMs.encode} ms encode (module set-up included) + ${r.firstCodeMs.draw} ms draw; `
    + `per code encode+draw median ${r.perCodeMs.encodeAndDraw.median} ms, p95 ${r.perCodeMs.encodeAndDraw.p95}, max ${r.perCodeMs.encodeAndDraw.max} `
    + `(encode ${r.perCodeMs.encode.median}, draw ${r.perCodeMs.draw.median}); in batches of ${batch}: ${r.perCodeInBatchesMs.median} ms (${r.perCodeInBatchesMs.min}–${r.perCodeInBatchesMs.max})`);
  const f = r.firstCodeAfterRequestMs;
  if (f) {
    console.log(`${name}: first code after a ${f.requestMs} ms request, answer to drawn code, n=${f.cold.n} each: `
      + `cold median ${f.cold.median} ms (${f.cold.min}–${f.cold.max}), prepared median ${f.prepared.median} ms (${f.prepared.min}–${f.prepared.max}); `
      + `prepared/cold median ${f.preparedOverCold.median} (${f.preparedOverCold.min}–${f.preparedOverCold.max})`);
  }
}
await mkdir(dirname(options.out), { recursive: true });
await writeFile(options.out, JSON.stringify(report, null, 2));
