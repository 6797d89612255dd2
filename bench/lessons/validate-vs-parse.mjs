#!/usr/bin/env node
// Benchmark: the launch check of the largest retraining lesson the limits
// allow (10 source groups, 300 words, 10 000 origins, three clips a word)
// against JSON.parse of the same snapshot text. Goal: checking costs no more
// than parsing.
//
//   node bench/lessons/validate-vs-parse.mjs [--repetitions 15]
import { parseArgs } from 'node:util';
import { performance } from 'node:perf_hooks';
import { launchMayStart, validateLanguageLesson } from '../../web/lessons/index.js';
import { largestRetrainingSnapshot } from '../lib/largest-lesson.mjs';

const { values: args } = parseArgs({ options: { repetitions: { type: 'string', default: '15' } } });
const repetitions = Math.max(3, Number(args.repetitions) || 15);

// Wall-clock and processor time (all threads of the process, the garbage
// collector's included) of one call; on a shared machine the second is the
// steadier figure.
function time(fn) {
  const cpuStart = process.cpuUsage();
  const start = performance.now();
  const result = fn();
  const wall = performance.now() - start;
  const cpu = process.cpuUsage(cpuStart);
  return [{ wall, cpu: (cpu.user + cpu.system) / 1000 }, result];
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const text = JSON.stringify(largestRetrainingSnapshot());
if (process.env.TAVIX_BENCH_DUMP) (await import("node:fs")).writeFileSync(process.env.TAVIX_BENCH_DUMP, text);
const probe = JSON.parse(text);
const origins = probe.languageLesson.words.reduce((n, w) => n + w.sources.length, 0);
if (!launchMayStart(probe)) throw new Error('the worst-case snapshot must be a valid launch');
console.log(`snapshot: ${(text.length / 1e6).toFixed(2)} MB of JSON text, ${probe.languageLesson.sourceLessons.length} source lessons, ` +
  `${probe.languageLesson.words.length} words, ${origins} origins, ${probe.languageLesson.words.length * 3} clips`);

const parseTimes = [];
const checkTimes = [];
for (let r = 0; r < repetitions; r++) {
  const [parseTime, snapshot] = time(() => JSON.parse(text));
  // Each check sees a freshly parsed value, as the booth does.
  const [checkTime, lesson] = time(() => validateLanguageLesson(snapshot.languageLesson));
  if (lesson !== snapshot.languageLesson) throw new Error('check did not return its input');
  parseTimes.push(parseTime);
  checkTimes.push(checkTime);
}
// The same lesson with every retraining word's members written in another
// order than its source word's: teaching content is then decided by the
// canonical texts rather than the direct walk.
const reordered = JSON.parse(text);
reordered.languageLesson.words = reordered.languageLesson.words.map((word) => Object.fromEntries(Object.entries(word).reverse().map(
  ([k, v]) => [k, v && typeof v === 'object' && !Array.isArray(v) ? Object.fromEntries(Object.entries(v).reverse()) : v])));
const reorderedText = JSON.stringify(reordered);
const reorderedTimes = [];
for (let r = 0; r < repetitions; r++) {
  const snapshot = JSON.parse(reorderedText);
  const [checkTime, lesson] = time(() => validateLanguageLesson(snapshot.languageLesson));
  if (lesson !== snapshot.languageLesson) throw new Error('check did not return its input');
  reorderedTimes.push(checkTime);
}
const launchTimes = [];
for (let r = 0; r < repetitions; r++) {
  const snapshot = JSON.parse(text);
  launchTimes.push(time(() => launchMayStart(snapshot))[0]);
}
const stat = (xs, kind) => {
  const v = xs.map((x) => x[kind]);
  return `median ${median(v).toFixed(1)} ms, min ${Math.min(...v).toFixed(1)} ms`;
};
console.log(`repetitions: ${repetitions}`);
for (const [name, xs] of [['JSON.parse', parseTimes], ['validateLanguageLesson', checkTimes], ['launchMayStart', launchTimes],
  ['check, members reordered', reorderedTimes]]) {
  console.log(`${name.padEnd(24)} wall ${stat(xs, 'wall')} | cpu ${stat(xs, 'cpu')}`);
}
for (const kind of ['wall', 'cpu']) {
  const ratio = median(checkTimes.map((x) => x[kind])) / median(parseTimes.map((x) => x[kind]));
  const best = Math.min(...checkTimes.map((x) => x[kind])) / Math.min(...parseTimes.map((x) => x[kind]));
  console.log(`check / parse (${kind}): medians ${ratio.toFixed(2)}, minima ${best.toFixed(2)}`);
}
