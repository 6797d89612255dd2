// The controller context: the state record plus every facility of the outside
// world the controller uses, passed in so that tests can stand in for them,
// and the seams through which the features reach each other.
import { createInterface } from '../../interface/interface-operations.js';
import { createControllerState } from './state.js';
import { builtInSettings } from './settings.js';
/** @import { AcceptanceRecord, ControllerState, EnrollmentRecord, LaunchSnapshot } from './state.js' */
/** @import { Settings } from './settings.js' */
/** @import { Interface } from '../../interface/interface-operations.js' */
/** @import { QrRenderer } from '../handoff/draw.js' */

/**
 * Page storage as the page offers it; null where the page refuses it.
 * @typedef {Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>} PageStorage
 */

/**
 * The page-to-host command bridge the booth's host installs.
 * @typedef {object} HostBridge
 * @property {(command: string, args?: object) => Promise<any>} invoke
 * @property {(enabled: boolean) => Promise<unknown>} setFullscreen
 */

/**
 * @typedef {object} Timers
 * @property {(fn: () => void, ms: number) => number} setTimeout
 * @property {(handle: number) => void} clearTimeout
 * @property {(fn: () => void, ms: number) => number} setInterval
 * @property {(handle: number) => void} clearInterval
 */

/**
 * The seams: how one feature asks another for something without importing
 * it. Each is filled by the feature named beside it (web/controller/wiring.js).
 * @typedef {object} Seams
 * @property {(ctx: BoothContext) => Promise<void>} refreshQr handoff: show a fresh code
 * @property {(ctx: BoothContext, snapshot: LaunchSnapshot) => void} startLaunch session: a claim
 *   brought this snapshot; sets `state.launch` before its first wait
 * @property {(ctx: BoothContext) => Promise<boolean>} recoverSession session: release what the
 *   cloud holds open for this booth; true on success
 * @property {(ctx: BoothContext) => Promise<void>} reportCompletion session: report the proof
 *   in `state.completion`
 * @property {(ctx: BoothContext, snapshot: LaunchSnapshot) => void} loadPlayer player: load the
 *   word-lab page for this launch; throws when its URL is unusable
 * @property {(ctx: BoothContext) => void} blankPlayer player: empty the player frame
 * @property {(ctx: BoothContext, message: string, options?: EnrollmentScreenOptions) => void} showEnrollment
 *   enrollment: the enrollment screen with this message under the form
 * @property {(ctx: BoothContext) => void} renderIdentityPanel enrollment: name the booth of `config`
 * @property {(ctx: BoothContext) => Promise<void>} revokeEnrollment enrollment: the cloud
 *   refused the credential; forget the record
 * @property {(ctx: BoothContext) => void} saveAcceptance acceptance: store, show and sync the
 *   acceptance record after a change
 * @property {(ctx: BoothContext) => void} refreshAcceptanceView acceptance: show its state
 * @property {(ctx: BoothContext) => void} scheduleAcceptanceSync acceptance: send it shortly
 */

/**
 * @typedef {object} EnrollmentScreenOptions
 * @property {[text: string, state: 'pending' | 'ready' | 'error']} [status] the status line to set
 * @property {boolean} [focus] move the keyboard focus to the code input
 */

/**
 * @typedef {object} BoothContext
 * @property {ControllerState} state
 * @property {Document} document
 * @property {Window & typeof globalThis} window
 * @property {PageStorage | null} storage
 * @property {typeof fetch} fetch
 * @property {() => HostBridge | undefined} host asked at each use, never cached
 * @property {Timers} timers
 * @property {() => number} now epoch milliseconds
 * @property {() => string} randomUUID
 * @property {() => unknown} buildString
 * @property {Settings} settings
 * @property {QrRenderer} renderQr the QR canvas of a payload; `prepare` sets its encoder up ahead
 * @property {Seams} hooks
 * @property {Interface} ui
 */

/** @type {Seams} */
const idleSeams = {
  refreshQr: async () => {},
  startLaunch: () => {},
  recoverSession: async () => true,
  reportCompletion: async () => {},
  loadPlayer: () => {},
  blankPlayer: () => {},
  showEnrollment: () => {},
  renderIdentityPanel: () => {},
  revokeEnrollment: async () => {},
  saveAcceptance: () => {},
  refreshAcceptanceView: () => {},
  scheduleAcceptanceSync: () => {},
};

/**
 * @param {object} facilities
 * @param {Document} facilities.document
 * @param {Window & typeof globalThis} [facilities.window]
 * @param {PageStorage | null} facilities.storage
 * @param {typeof fetch} facilities.fetch
 * @param {() => HostBridge | undefined} [facilities.host]
 * @param {Timers} facilities.timers
 * @param {() => number} [facilities.now]
 * @param {() => string} facilities.randomUUID
 * @param {() => unknown} [facilities.buildString]
 * @param {Settings} [facilities.settings]
 * @param {QrRenderer} facilities.renderQr
 * @param {AcceptanceRecord} facilities.acceptance the record read from page storage
 * @param {Partial<Seams>} [facilities.hooks] seams not given do nothing (recovery succeeds)
 * @returns {BoothContext}
 */
export function createBoothContext({
  document,
  window = /** @type {Window & typeof globalThis} */ (document.defaultView),
  storage,
  fetch,
  host = () => undefined,
  timers,
  now = () => Date.now(),
  randomUUID,
  buildString = () => undefined,
  settings = builtInSettings(),
  renderQr,
  acceptance,
  hooks = {},
}) {
  return {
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
    hooks: { ...idleSeams, ...hooks },
    ui: createInterface({ document, timers, host }),
  };
}

/**
 * The build string for the cloud: the page's build, or "unknown" without one.
 * @param {BoothContext} ctx
 */
export function clientBuild(ctx) {
  const build = ctx.buildString();
  return typeof build === 'string' && build !== '' ? build : 'unknown';
}

