// Word-lab player stand-in: talks to the booth that frames it through window
// messages, runs the launched lesson twice and reports the counts.
import { createPlayer, MESSAGE } from './player-core.mjs';
import { PLAYER_MODES } from './player-evidence.mjs';
import { createAudio, createView } from './player-page.mjs';
import { originMatcher, originOf } from './origin-patterns.mjs';

const query = new URLSearchParams(location.search);
const render = createView(document);
const framed = window.parent !== window;

// Launches can arrive before the configuration is in; they wait here.
const pending = [];
let player = null;
let boothOrigin = null;
let allowed = () => false;

window.addEventListener('message', (event) => {
  if (!framed || event.source !== window.parent) return;
  if (event.data?.type !== MESSAGE.applyLaunch) return;
  if (player === null) { pending.push(event); return; }
  receive(event);
});

function receive(event) {
  if (!allowed(event.origin) || (boothOrigin !== null && event.origin !== boothOrigin)) return;
  boothOrigin ??= event.origin;
  player.applyLaunch(event.data.payload);
}

function report(event) {
  fetch('player-events', {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify({ ...event, at: new Date().toISOString() }),
  }).catch(() => {});
}

async function loadConfig() {
  try {
    const response = await fetch('player-config.json', { cache: 'no-store' });
    return await response.json();
  } catch {
    return { mode: 'normal', pace: 'real', segmentMs: 0, allowedOrigins: [] };
  }
}

const config = await loadConfig();
const mode = PLAYER_MODES.includes(query.get('simMode')) ? query.get('simMode') : config.mode;
const pace = ['fast', 'real'].includes(query.get('simPace')) ? query.get('simPace') : config.pace;
allowed = originMatcher(config.allowedOrigins ?? []);

// The booth's origin: the parent's, when the allow-list admits it.
if (framed) {
  const candidates = [location.ancestorOrigins?.[0], originOf(document.referrer)];
  boothOrigin = candidates.find((origin) => origin && allowed(origin)) ?? null;
}

player = createPlayer({
  post: (message) => { if (boothOrigin) window.parent.postMessage(message, boothOrigin); },
  render,
  report,
  mode,
  query,
  ...createAudio({ pace, segmentMs: config.segmentMs ?? 0, origin: location.origin, report }),
});

if (framed) {
  player.announce();
  for (const event of pending.splice(0)) receive(event);
} else {
  render({ phase: 'standalone' });
}
