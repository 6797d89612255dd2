// Entry of the booth's interface script: builds the controller context from
// the page's own facilities, wires every control and starts the boot.
import createQrencodeModule from 'tavix-qrencode';
import { loadAcceptanceRecord } from '../interface/acceptance/record.js';
import { boot } from './core/boot.js';
import { createBoothContext } from './core/context.js';
import { openPageStorage } from './core/page-storage.js';
import { randomUuid } from './core/random-uuid.js';
import { builtInSettings } from './core/settings.js';
import { createQrRenderer } from './handoff/draw.js';
import { createQrEncoder } from './handoff/encoder.js';
import { featureSeams, wireBooth } from './wiring.js';

const page = window;
const storage = openPageStorage(page);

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
  hooks: featureSeams,
});

wireBooth(ctx);
void boot(ctx);
