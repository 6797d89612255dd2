// The controller context: the state record plus every facility of the outside
// world the controller uses, passed in so that tests can stand in for them.
import { createInterface } from '../interface/interface-operations.js';
import { createControllerState } from './controller-state.js';
import { builtInSettings } from './settings.js';

const defaultHooks = {
  startLaunch: () => {},
  recoverSession: async () => true,
  refreshAcceptanceView: () => {},
  scheduleAcceptanceSync: () => {},
};

export function createBoothContext({
  document,
  window = document?.defaultView,
  storage,
  fetch,
  host = () => undefined,
  timers,
  now = () => Date.now(),
  randomUUID,
  buildString = () => undefined,
  settings = builtInSettings(),
  renderQr,
  acceptance = null,
  hooks = {},
}) {
  const ctx = {
    state: createControllerState({ acceptance }),
    document,
    window,
    storage,
    fetch,
    host,
    timers,
    now,
    randomUUID,
    buildString,
    settings,
    renderQr,
    hooks: { ...defaultHooks, ...hooks },
  };
  ctx.ui = createInterface({ document, timers, host });
  return ctx;
}

// The build string for the cloud: the page's build, or "unknown" without one.
export function clientBuild(ctx) {
  const build = ctx.buildString();
  return typeof build === 'string' && build !== '' ? build : 'unknown';
}
