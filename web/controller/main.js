// Entry of the booth's interface script: builds the controller context from
// the page's own facilities, wires every control and starts the boot.
import createQrencodeModule from 'tavix-qrencode';
import { loadAcceptanceRecord } from '../interface/acceptance-record.js';
import { refreshAcceptanceView } from '../interface/acceptance-view.js';
import { scheduleAcceptanceSync } from '../interface/acceptance-sync.js';
import { wireAcceptanceControls } from '../interface/acceptance-wiring.js';
import { boot } from './boot.js';
import { createBoothContext } from './booth-context.js';
import { wireControllerHandlers } from './controller-wiring.js';
import { installPlayerMessages } from './player-messages.js';
import { createQrEncoder } from './qr-encoder.js';
import { createQrRenderer } from './qr-image.js';
import { randomUuid } from './random-uuid.js';
import { recoverSession } from './session-recovery.js';
import { startLaunch } from './session-launch.js';
import { wireSessionControls } from './session-wiring.js';
import { builtInSettings } from './settings.js';

const page = globalThis;
const storage = (() => {
  try {
    return page.localStorage;
  } catch {
    return null; // page storage refused: every read counts as empty
  }
})();

const ctx = createBoothContext({
  document: page.document,
  window: page,
  storage,
  fetch: (...args) => page.fetch(...args),
  host: () => page.tavixHost,
  timers: {
    setTimeout: (fn, ms) => page.setTimeout(fn, ms),
    clearTimeout: (handle) => page.clearTimeout(handle),
    setInterval: (fn, ms) => page.setInterval(fn, ms),
    clearInterval: (handle) => page.clearInterval(handle),
  },
  now: () => Date.now(),
  randomUUID: () => randomUuid(page.crypto),
  buildString: () => page.TAVIX_CABIN_BUILD,
  settings: builtInSettings(),
  renderQr: createQrRenderer({ document: page.document, encode: createQrEncoder(createQrencodeModule) }),
  acceptance: loadAcceptanceRecord(storage),
  hooks: { startLaunch, recoverSession, refreshAcceptanceView, scheduleAcceptanceSync },
});

installPlayerMessages(ctx);
wireControllerHandlers(ctx);
wireSessionControls(ctx);
wireAcceptanceControls(ctx);
void boot(ctx);
