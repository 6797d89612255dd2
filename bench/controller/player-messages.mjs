#!/usr/bin/env node
// Benchmark: what one player message costs the booth page while the largest
// retraining lesson the limits allow (10 source groups, 300 words, 10 000
// origins, three clips a word) is running. The lesson is checked once per
// launch, at the first rounds-completed message; every other message should
// cost next to nothing. Goal: a ready message and a repeated rounds-completed
// message each well under 1 ms.
//
//   node bench/controller/player-messages.mjs [--messages 200]
import { readFileSync } from 'node:fs';
import { parseArgs } from 'node:util';
import { performance } from 'node:perf_hooks';
import { JSDOM } from 'jsdom';
import { createBoothContext } from '../../web/controller/core/context.js';
import { installPlayerMessages } from '../../web/controller/player/messages.js';
import { startLaunch } from '../../web/controller/session/launch.js';
import { featureSeams } from '../../web/controller/wiring.js';
import { largestRetrainingSnapshot } from '../lib/largest-lesson.mjs';

const { values: args } = parseArgs({ options: { messages: { type: 'string', default: '200' } } });
const messages = Math.max(10, Number(args.messages) || 200);
const CLOUD = 'https://cloud.bench';

// The booth page in jsdom, its timers idle and its cloud answering nothing.
function bootedPage(snapshot) {
  const dom = new JSDOM(readFileSync(new URL('../../web/index.html', import.meta.url), 'utf8'), { url: 'http://127.0.0.1:1/' });
  const { window } = dom;
  const idle = { setTimeout: () => 0, clearTimeout() {}, setInterval: () => 0, clearInterval() {} };
  const ctx = createBoothContext({
    document: window.document, window, storage: null, timers: idle,
    fetch: () => new Promise(() => {}), randomUUID: () => '00000000-0000-4000-8000-000000000000',
    settings: { apiBase: `${CLOUD}/api/v1`, wordLabUrl: `${CLOUD}/word-lab/` },
    renderQr: async () => window.document.createElement('canvas'),
    hooks: featureSeams,
  });
  ctx.state.config = { deviceId: 'BENCH-01', deviceSecret: 's', apiBase: `${CLOUD}/api/v1`, wordLabUrl: `${CLOUD}/word-lab/` };
  installPlayerMessages(ctx);
  const frame = window.document.getElementById('wordLab');
  const player = frame.contentWindow;
  player.postMessage = () => {};
  Object.defineProperty(frame, 'contentWindow', { get: () => player });
  startLaunch(ctx, snapshot);
  const send = (data) => window.dispatchEvent(new window.MessageEvent('message', { data, origin: CLOUD, source: player }));
  return { ctx, send };
}

function timeEach(count, fn) {
  const times = [];
  for (let i = 0; i < count; i += 1) {
    const start = performance.now();
    fn();
    times.push(performance.now() - start);
  }
  return times.sort((a, b) => a - b);
}

const summary = (label, times) => {
  const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
  console.log(`${label.padEnd(38)} median ${at(0.5).toFixed(3)} ms  min ${times[0].toFixed(3)}  p90 ${at(0.9).toFixed(3)}  max ${times.at(-1).toFixed(3)}  (n=${times.length})`);
};

const snapshot = largestRetrainingSnapshot();
const words = snapshot.languageLesson.words.length;
const { ctx, send } = bootedPage(snapshot);
const roundsCompleted = (wordsCompleted) => ({
  type: 'tavix:listening-rounds-completed',
  detail: {
    roundsCompleted: 2, listeningSessionId: snapshot.listeningSessionId, wordsCompleted,
    segmentsCompleted: 6 * words, secondRoundCalmMusic: true, endingPromptPlayed: true, playerBuild: 'bench',
  },
});

console.log(`lesson: ${words} words, ${JSON.stringify(snapshot).length} characters of snapshot`);
summary('first rounds-completed (checks lesson)', timeEach(1, () => send(roundsCompleted(1))));
summary('rounds-completed, same launch', timeEach(messages, () => send(roundsCompleted(1))));
summary('ready', timeEach(messages, () => send({ type: 'tavix:listening-player-ready' })));
summary('another page\'s message type', timeEach(messages, () => send({ type: 'progress', value: 1 })));
if (ctx.state.completion !== null) throw new Error('a wrong count was taken as completion');
