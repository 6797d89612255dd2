// The booth page in jsdom with the controller context around it, wired the
// way web/controller/main.js wires it: page storage in memory, a scriptable
// host bridge, the fake cloud and the fake clock. Nothing here waits on real
// time.
import { readFileSync } from 'node:fs';
import { JSDOM } from 'jsdom';
import { createBoothContext } from '../../../web/controller/core/context.js';
import { featureSeams, wireBooth } from '../../../web/controller/wiring.js';
import { loadAcceptanceRecord } from '../../../web/interface/acceptance/record.js';
import { fakeClock } from './fake-clock.mjs';
import { fakeCloud } from './fake-cloud.mjs';

export { settle } from './fake-clock.mjs';
export { NETWORK_DOWN } from './fake-cloud.mjs';

const SCREEN_DOCUMENT = readFileSync(new URL('../../../web/index.html', import.meta.url), 'utf8');
export const CLOUD = 'https://cloud.test';
export const WORD_LAB = `${CLOUD}/word-lab/`;

export function memoryStorage(items = {}) {
  const map = new Map(Object.entries(items));
  return {
    map,
    failWrites: false,
    getItem: (key) => (map.has(key) ? map.get(key) : null),
    setItem(key, value) {
      if (this.failWrites) throw new Error('QuotaExceededError');
      map.set(key, String(value));
    },
    removeItem: (key) => { map.delete(key); },
  };
}

// A host bridge whose commands answer from `handlers` (value, or function of
// args; a thrown or rejected text is the host's failure text).
export function fakeBridge(handlers = {}) {
  const calls = [];
  return {
    calls,
    commands: () => calls.map((c) => c.command),
    invoke(command, args) {
      calls.push({ command, args: args === undefined ? undefined : JSON.parse(JSON.stringify(args)) });
      const handler = handlers[command];
      try {
        return Promise.resolve(typeof handler === 'function' ? handler(args) : handler ?? null);
      } catch (text) {
        return Promise.reject(text);
      }
    },
    fullscreen: [],
    setFullscreen(enabled) {
      this.fullscreen.push(enabled);
      return handlers.setFullscreen ? handlers.setFullscreen(enabled) : Promise.resolve();
    },
    windowState: () => ({}),
  };
}

export function enrollmentRecord(overrides = {}) {
  return {
    deviceId: 'cabin-0001',
    deviceSecret: 'secret-0001',
    apiBase: 'https://stale.example/api/v1',
    wordLabUrl: 'https://stale.example/word-lab/',
    deviceLabel: '一号舱',
    tenantName: '星河学校',
    campusName: '东校区',
    campusId: 'campus-1',
    activatedAt: '2026-03-01T08:00:00.000Z',
    ...overrides,
  };
}

export function challenge(clock, { secondsAhead = 120, ...overrides } = {}) {
  return {
    handoffId: 'handoff-1',
    qrPayload: 'ZQ1:abc_DEF-123',
    expiresAt: new Date(clock.now() + secondsAhead * 1000).toISOString(),
    ...overrides,
  };
}

export function deferred() {
  let resolve;
  let reject;
  const promise = new Promise((res, rej) => { resolve = res; reject = rej; });
  return { promise, resolve, reject };
}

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

// Stand-ins for the seams of the session launch, the session recovery and the
// acceptance view and sync, which record their calls: for tests of the
// controller's own flows (boot, enrollment, QR code), which end where a
// session or the acceptance would take over.
function recordingSeams(launches, hookCalls) {
  return {
    startLaunch: (ctx, launch) => { ctx.state.launch = launch; launches.push(launch); },
    recoverSession: async () => { hookCalls.push('recoverSession'); return true; },
    refreshAcceptanceView: () => hookCalls.push('refreshAcceptanceView'),
    scheduleAcceptanceSync: () => hookCalls.push('scheduleAcceptanceSync'),
  };
}

// options:
//   enrolled     start with an enrollment record in use (the cloud's URLs)
//   bridge       a fakeBridge: hosted mode; none: browser mode
//   storage      page storage (default: in memory, holding `stored`), or null
//   standIns     record launches and recoveries instead of running them (above)
//   hooks        seams to use instead of the booth's own
//   renderQr     the QR renderer (default: a canvas naming its payload)
//   buildString  the page's build string (default "0.5.13")
export function createBooth(options = {}) {
  const {
    enrolled = false, bridge = null, stored = {}, storage = memoryStorage(stored), standIns = false, hooks = {},
  } = options;
  const buildString = Object.hasOwn(options, 'buildString') ? options.buildString : '0.5.13';
  const dom = new JSDOM(SCREEN_DOCUMENT, { url: 'tavix://localhost/index.html', pretendToBeVisual: true });
  const { window } = dom;
  const { document } = window;
  const clock = fakeClock();
  const cloud = fakeCloud();
  const launches = [];
  const hookCalls = [];
  let qrCount = 0;
  const ctx = createBoothContext({
    document,
    window,
    storage,
    fetch: cloud.transport,
    host: () => bridge ?? undefined,
    timers: clock.timers,
    now: clock.now,
    randomUUID: () => '3f1c2b7a-9d4e-4c1a-8b2f-6e5d4c3b2a19',
    buildString: () => buildString,
    settings: { apiBase: `${CLOUD}/api/v1`, wordLabUrl: WORD_LAB },
    renderQr: options.renderQr ?? (async (payload) => {
      qrCount += 1;
      const canvas = document.createElement('canvas');
      canvas.dataset.payload = payload;
      return canvas;
    }),
    acceptance: loadAcceptanceRecord(storage),
    hooks: { ...featureSeams, ...(standIns ? recordingSeams(launches, hookCalls) : {}), ...hooks },
  });
  if (enrolled) ctx.state.config = enrollmentRecord({ apiBase: `${CLOUD}/api/v1`, wordLabUrl: WORD_LAB });

  // jsdom gives the frame a new window on every navigation; the stand-in
  // player window stays the same so that tests can speak from it. Everything
  // the booth posts to it is kept in `posted`.
  const posted = [];
  const frame = document.getElementById('wordLab');
  const playerWindow = frame.contentWindow;
  playerWindow.postMessage = (data, targetOrigin) => posted.push({ data, targetOrigin });
  Object.defineProperty(frame, 'contentWindow', { get: () => playerWindow });
  wireBooth(ctx);

  const el = (id) => document.getElementById(id);
  return {
    ctx, state: ctx.state, dom, window, document, storage, bridge, cloud, clock, launches, hookCalls, posted, frame, el,
    qrCount: () => qrCount,
    visibleScreens: () => [...document.querySelectorAll('.screen')].filter((s) => !s.classList.contains('hidden')).map((s) => s.id),
    status: () => ({ text: el('connectionStatus').textContent, state: el('connectionStatus').dataset.state, badge: el('connectionBadge').textContent }),
    resyncButton: () => document.querySelector('.resync-button'),
    toast: () => el('toast').textContent,
    // A message as if posted by `source` (the player frame's window by default).
    fromPlayer(data, { origin = CLOUD, source = playerWindow } = {}) {
      window.dispatchEvent(new window.MessageEvent('message', { data, origin, source }));
    },
    click: (element) => element.dispatchEvent(new window.MouseEvent('click', { bubbles: true })),
  };
}
