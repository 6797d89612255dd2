// The controller's single state record, and the two resets every operation
// that moves between screens relies on. Property names are shared with the
// features and the acceptance, which read and write several of them.
/** @import { BoothContext } from './context.js' */
/** @import { OperationToken, Operations, Phase } from './phase.js' */
import { createOperations, currentOperation, recordChanged } from './phase.js';

/**
 * The enrollment record the cloud hands out for a redeemed code, kept whole.
 * @typedef {{
 *   deviceId: string,
 *   deviceSecret: string,
 *   apiBase: string,
 *   wordLabUrl: string,
 *   deviceLabel?: string,
 *   tenantName?: string,
 *   campusName?: string,
 *   [member: string]: unknown,
 * }} EnrollmentRecord
 */

/**
 * A handoff challenge that passed its check: the code on screen.
 * @typedef {{ handoffId: string, qrPayload: string, expiresAt: string }} HandoffChallenge
 */

/**
 * The launch snapshot a claim brings: parsed JSON from the cloud, whose
 * lesson the lesson checks judge before the session starts.
 * @typedef {{ [member: string]: any }} LaunchSnapshot
 */

/**
 * The detail of the player's rounds-completed message that proved the launch.
 * @typedef {{
 *   roundsCompleted: 2,
 *   listeningSessionId: string,
 *   wordsCompleted: number,
 *   segmentsCompleted: number,
 *   secondRoundCalmMusic: true,
 *   endingPromptPlayed: true,
 *   playerBuild: string,
 * }} CompletionEvidence
 */

/** @typedef {'pass' | 'fail' | 'unknown'} ResultValue */

/**
 * The device acceptance record: seven results and the time of the last save.
 * @typedef {{
 *   leftChannel: ResultValue,
 *   rightChannel: ResultValue,
 *   calmSample: ResultValue,
 *   twoRoundsContinuous: ResultValue,
 *   roundTwoMusic: ResultValue,
 *   actualRunCompleted: ResultValue,
 *   automaticSync: ResultValue,
 *   updatedAt: string | null,
 * }} AcceptanceRecord
 */

/**
 * The token of a completion report (`kind` "complete") or a session exit
 * (`kind` "cancel"); identity tells one operation from another.
 * @typedef {OperationToken & { readonly kind: 'complete' | 'cancel' }} TerminalOperation
 */

/** @typedef {'unknown' | 'syncing' | 'synced' | 'failed'} AcceptanceSyncState */

/**
 * @param {{ acceptance: AcceptanceRecord }} initial
 * @returns {ControllerState}
 */
export function createControllerState({ acceptance }) {
  return new ControllerState(acceptance);
}

/**
 * The controller's state record: one for the life of the page. Which answers
 * still count is decided by `operations` alone (`phase.js`).
 */
export class ControllerState {
  /** @param {AcceptanceRecord} acceptance */
  constructor(acceptance) {
    /** @type {Phase} where the booth is; moved only by `enterPhase` (`phase.js`) */
    this.phase = 'booting';
    /** @type {Operations} the token of each asynchronous operation still current */
    this.operations = createOperations();
    /** @type {EnrollmentRecord | null} the enrollment record in use; null while not enrolled */
    this.config = null;
    /** @type {HandoffChallenge | null} the handoff challenge whose code is shown */
    this.challenge = null;
    /** @type {LaunchSnapshot | null} the launch snapshot of the session in progress */
    this.launch = null;
    /** @type {number} the pending claim-poll retry, 0 for none */
    this.pollTimer = 0;
    /** @type {number} the code's countdown interval, 0 for none */
    this.expiryTimer = 0;
    /** @type {number} the session's heartbeat interval, 0 for none */
    this.heartbeatTimer = 0;
    /** @type {number} the pending acceptance-sync delay, 0 for none */
    this.acceptanceSyncTimer = 0;
    /** @type {AcceptanceSyncState} the outcome of the newest acceptance sync ("syncing" while it runs) */
    this.acceptanceSyncState = 'unknown';
    /** @type {boolean | null} outcome of the latest QR refresh: a code was shown (true) or not (false) */
    this.platformConnected = null;
    /** @type {boolean | null} outcome of the latest calm-music probe */
    this.calmResourceReady = null;
    /** @type {AcceptanceRecord} the device acceptance results, as stored */
    this.acceptance = acceptance;
    /** @type {HTMLAudioElement | null} the calm-music preview being played */
    this.calmPreview = null;
    /** @type {number} QR refreshes started so far */
    this.generation = 0;
    /** @type {Promise<void> | null} the claim poll in flight; settles once its outcome is applied */
    this.polling = null;
    /** @type {CompletionEvidence | null} the player's proof of the current launch */
    this.completion = null;
  }

  /** A QR refresh is in flight and still current. */
  get busy() {
    return currentOperation(this, 'refresh') !== null;
  }

  /** The boot's session recovery is in flight: no code may be shown (and claimed) meanwhile. */
  get recovering() {
    return currentOperation(this, 'boot') !== null;
  }

  /**
   * The token of the completion report or session exit in flight, or null.
   * @returns {TerminalOperation | null}
   */
  get terminalOperation() {
    return /** @type {TerminalOperation | null} */ (currentOperation(this, 'terminal'));
  }
}

/**
 * Stops every timer the controller runs between operations. A pending
 * acceptance sync is dropped until the next one is scheduled.
 * @param {BoothContext} ctx
 */
export function resetTimers(ctx) {
  const { state, timers } = ctx;
  timers.clearTimeout(state.pollTimer);
  timers.clearInterval(state.expiryTimer);
  timers.clearInterval(state.heartbeatTimer);
  timers.clearTimeout(state.acceptanceSyncTimer);
  state.pollTimer = 0;
  state.expiryTimer = 0;
  state.heartbeatTimer = 0;
  state.acceptanceSyncTimer = 0;
}

/**
 * Puts a record in use (or none). What was started for the record it
 * replaces stops counting; the boot's decision also overrides an enrollment
 * started before it.
 * @param {BoothContext} ctx
 * @param {EnrollmentRecord | null} record
 * @param {{ byBoot?: boolean }} [options]
 */
export function useConfig(ctx, record, options) {
  if (ctx.state.config !== record) recordChanged(ctx.state, options);
  ctx.state.config = record;
}

/**
 * The booth stops holding an enrollment record in memory. The code's
 * countdown and claim-poll retry belong to the record that is going away, so
 * they stop with it: nothing may run on a missing record.
 * @param {BoothContext} ctx
 * @param {{ byBoot?: boolean }} [options]
 */
export function forgetConfig(ctx, options) {
  resetTimers(ctx);
  useConfig(ctx, null, options);
}
