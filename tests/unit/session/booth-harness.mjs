// A booth controller in jsdom with a fake clock and a scripted cloud, for the
// session and acceptance flows. Nothing here waits on real time.
import { readFileSync } from 'node:fs';
import { JSDOM } from 'jsdom';
import { createBoothContext } from '../../../web/controller/booth-context.js';
import { loadAcceptanceRecord } from '../../../web/interface/acceptance-record.js';
import { refreshAcceptanceView } from '../../../web/interface/acceptance-view.js';
import { scheduleAcceptanceSync } from '../../../web/interface/acceptance-sync.js';
import { startLaunch } from '../../../web/controller/session-launch.js';
import { installPlayerMessages } from '../../../web/controller/player-messages.js';
import { wireSessionControls } from '../../../web/controller/session-wiring.js';
import { wireAcceptanceControls } from '../../../web/interface/acceptance-wiring.js';

const SCREEN = readFileSync(new URL('../../../web/index.html', import.meta.url), 'utf8');
export const CLOUD = 'https://cloud.test';
export const WORD_LAB = `${CLOUD}/word-lab/`;

// Lets every pending promise chain (fetch bodies included) run to its end.
export async function flush() {
  for (let i = 0; i < 10; i += 1) await new Promise((resolve) => setImmediate(resolve));
}

// Timers on a clock that moves only when the test says so.
export function createFakeClock(start = Date.UTC(2025, 0, 31, 8, 0, 0)) {
  let now = start;
  let nextId = 1;
  const pending = new Map();
  const add = (fn, ms, interval) => {
    const id = nextId++;
    pending.set(id, { at: now + Math.max(0, Number(ms) || 0), fn, interval });
    return id;
  };
  const timers = {
    setTimeout: (fn, ms) => add(fn, ms, 0),
    setInterval: (fn, ms) => add(fn, ms, Math.max(1, Number(ms) || 0)),
    clearTimeout: (id) => { pending.delete(id); },
    clearInterval: (id) => { pending.delete(id); },
  };
  function nextDue(end) {
    let found = null;
    for (const [id, timer] of pending) {
      if (timer.at > end) continue;
      if (!found || timer.at < found[1].at || (timer.at === found[1].at && id < found[0])) found = [id, timer];
    }
    return found;
  }
  async function advance(ms) {
    const end = now + ms;
    await flush();
    for (let due = nextDue(end); due; due = nextDue(end)) {
      const [id, timer] = due;
      now = timer.at;
      if (timer.interval) timer.at += timer.interval;
      else pending.delete(id);
      timer.fn();
      await flush();
    }
    now = end;
    await flush();
  }
  return { timers, now: () => now, advance, pending };
}

export function deferred() {
  let resolve;
  let reject;
  const promise = new Promise((res, rej) => { resolve = res; reject = rej; });
  return { promise, resolve, reject };
}

// A scripted device API. Routes match the path after the API base; a route
// answers { status, body } or a promise of it; no route answers 404.
export function createFakeCloud() {
  const requests = [];
  const routes = [];
  const cloud = {
    requests,
    on(pattern, answer) {
      routes.unshift({ pattern, answer });
      return cloud;
    },
    paths: (pattern) => requests.filter((r) => pattern.test(r.path)),
    async fetch(url, init = {}) {
      const path = new URL(url).pathname.replace(/^\/api\/v1/, '');
      const request = {
        url, path, method: init.method, headers: new Headers(init.headers),
        body: init.body === undefined ? undefined : JSON.parse(init.body),
        text: init.body,
      };
      requests.push(request);
      const route = routes.find((r) => r.pattern.test(path));
      let answer = route ? await route.answer(request) : { status: 404, body: { message: 'no route' } };
      if (init.signal?.aborted) throw new DOMException('aborted', 'AbortError');
      if (answer === 'network') throw new TypeError('fetch failed');
      answer = { status: 200, ...answer };
      const text = answer.body === undefined ? null : JSON.stringify(answer.body);
      return new Response(text, { status: answer.status });
    },
  };
  return cloud;
}

export const config = () => ({
  deviceId: 'CAB-01', deviceSecret: 'secret-1', apiBase: `${CLOUD}/api/v1`, wordLabUrl: WORD_LAB,
  deviceLabel: '一号舱', campusName: '东校区',
});

// A legacy lesson of `count` words: the shortest snapshot the lesson check accepts.
export function snapshot({ count = 3, id = 'LS-0001-aaaa', assignmentId = 'ASG-1', ...changes } = {}) {
  const words = Array.from({ length: count }, (_, i) => ({
    id: `w${i + 1}`, position: i + 1, english: `word${i + 1}`, chinese: `词${i + 1}`,
  }));
  return {
    listeningSessionId: id, assignmentId, courseId: 'C-1', courseVersionId: 'CV-1', unitId: 'U-7',
    speedMultiplier: 0.95, studentDisplayName: '王小明', listeningEvidenceSupported: true,
    lesson: { catalogVersion: 'CV-1', wordCount: count, unitCode: 'U7', unitId: 'U-7', words },
    ...changes,
  };
}

export function roundsCompleted(launch, changes = {}) {
  const count = launch.lesson.wordCount;
  return {
    type: 'tavix:listening-rounds-completed',
    detail: {
      roundsCompleted: 2, listeningSessionId: launch.listeningSessionId, wordsCompleted: 2 * count,
      segmentsCompleted: 6 * count, secondRoundCalmMusic: true, endingPromptPlayed: true, playerBuild: 'wl-1',
      ...changes,
    },
  };
}

// The booth page with the session and acceptance wiring, enrolled unless
// `enrolled` is false. The QR refresh is the controller's real one.
export function createBooth({ enrolled = true, cloud = createFakeCloud(), stored = {} } = {}) {
  const dom = new JSDOM(SCREEN, { url: 'http://127.0.0.1:1/index.html' });
  const { window } = dom;
  for (const [key, value] of Object.entries(stored)) window.localStorage.setItem(key, value);
  const clock = createFakeClock();
  let qrCount = 0;
  const ctx = createBoothContext({
    document: window.document,
    window,
    storage: window.localStorage,
    fetch: (url, init) => cloud.fetch(url, init),
    timers: clock.timers,
    now: clock.now,
    randomUUID: () => '00000000-0000-4000-8000-000000000000',
    buildString: () => '0.5.13',
    settings: { apiBase: `${CLOUD}/api/v1`, wordLabUrl: WORD_LAB },
    renderQr: async () => {
      qrCount += 1;
      return window.document.createElement('canvas');
    },
    acceptance: loadAcceptanceRecord(window.localStorage),
    hooks: { startLaunch, refreshAcceptanceView, scheduleAcceptanceSync },
  });
  if (enrolled) ctx.state.config = config();
  installPlayerMessages(ctx);
  wireSessionControls(ctx);
  wireAcceptanceControls(ctx);

  // Everything the booth posts to the player frame's window.
  const posted = [];
  // jsdom gives the frame a new window on every navigation; the stand-in
  // player window stays the same so that tests can speak from it.
  const frame = window.document.getElementById('wordLab');
  const playerWindow = frame.contentWindow;
  playerWindow.postMessage = (data, targetOrigin) => posted.push({ data, targetOrigin });
  Object.defineProperty(frame, 'contentWindow', { get: () => playerWindow });

  const $ = (id) => window.document.getElementById(id);
  return {
    dom, window, document: window.document, ctx, state: ctx.state, cloud, clock, posted, frame, $,
    qrCount: () => qrCount,
    visibleScreen: () => [...window.document.querySelectorAll('.screen')]
      .filter((s) => !s.classList.contains('hidden')).map((s) => s.id).join(','),
    resyncButton: () => window.document.querySelector('.resync-button'),
    toast: () => $('toast').textContent,
    // A message as if posted by `source` (the player frame's window by default).
    fromPlayer(data, { origin = CLOUD, source = frame.contentWindow } = {}) {
      window.dispatchEvent(new window.MessageEvent('message', { data, origin, source }));
    },
    click: (element) => element.dispatchEvent(new window.MouseEvent('click', { bubbles: true })),
  };
}
