// The screen document in jsdom with the controller context around it: fake
// page storage, a scriptable host bridge, a fake cloud and manual timers.
import { readFileSync } from 'node:fs';
import { JSDOM } from 'jsdom';
import { createBoothContext } from '../../../../web/controller/booth-context.js';
import { fakeCloud } from './fake-cloud.mjs';
import { manualTimers } from './manual-timers.mjs';

const SCREEN_DOCUMENT = readFileSync(new URL('../../../../web/index.html', import.meta.url), 'utf8');
export const CLOUD = 'https://cloud.test';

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

export function createFixture(options = {}) {
  const { bridge = null, storage = memoryStorage(), hooks = {}, renderQr } = options;
  const buildString = Object.hasOwn(options, 'buildString') ? options.buildString : '0.5.13';
  const dom = new JSDOM(SCREEN_DOCUMENT, { url: 'tavix://localhost/index.html', pretendToBeVisual: true });
  const { document } = dom.window;
  const clock = manualTimers();
  const cloud = fakeCloud();
  const launches = [];
  const hookCalls = [];
  const ctx = createBoothContext({
    document,
    window: dom.window,
    storage,
    fetch: cloud.transport,
    host: () => bridge ?? undefined,
    timers: clock.timers,
    now: clock.now,
    randomUUID: () => '3f1c2b7a-9d4e-4c1a-8b2f-6e5d4c3b2a19',
    buildString: () => buildString,
    settings: { apiBase: `${CLOUD}/api/v1`, wordLabUrl: `${CLOUD}/word-lab/` },
    renderQr: renderQr ?? (async (payload) => {
      const canvas = document.createElement('canvas');
      canvas.dataset.payload = payload;
      return canvas;
    }),
    hooks: {
      startLaunch: (c, snapshot) => { c.state.launch = snapshot; launches.push(snapshot); },
      recoverSession: async () => { hookCalls.push('recoverSession'); return true; },
      refreshAcceptanceView: () => hookCalls.push('refreshAcceptanceView'),
      scheduleAcceptanceSync: () => hookCalls.push('scheduleAcceptanceSync'),
      ...hooks,
    },
  });
  const el = (id) => document.getElementById(id);
  const visibleScreens = () => [...document.querySelectorAll('.screen')].filter((s) => !s.classList.contains('hidden')).map((s) => s.id);
  const status = () => ({ text: el('connectionStatus').textContent, state: el('connectionStatus').dataset.state, badge: el('connectionBadge').textContent });
  return { ctx, dom, document, storage, bridge, cloud, clock, launches, hookCalls, el, visibleScreens, status };
}
