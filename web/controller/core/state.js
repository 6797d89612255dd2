// The controller's single state record, and the two resets every operation
// that moves between screens relies on. Property names are shared with the
// features and the acceptance, which read and write several of them.
/** @import { BoothContext } from './context.js' */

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

/** @typedef {{ kind: 'complete' | 'cancel' }} TerminalOperation */

/**
 * @typedef {object} ControllerState
 * @property {EnrollmentRecord | null} config the enrollment record in use
 * @property {HandoffChallenge | null} challenge the handoff challenge whose code is shown
 * @property {LaunchSnapshot | null} launch the launch snapshot of the session in progress
 * @property {number} pollTimer the pending claim-poll retry, 0 for none
 * @property {number} expiryTimer the code's countdown interval, 0 for none
 * @property {number} heartbeatTimer the session's heartbeat interval, 0 for none
 * @property {number} acceptanceSyncTimer the pending acceptance sync, 0 for none
 * @property {'unknown' | 'syncing' | 'synced' | 'failed'} acceptanceSyncState
 * @property {boolean} completing a completion report is in flight
 * @property {TerminalOperation | null} terminalOperation the token of the terminal operation in flight
 * @property {boolean | null} platformConnected outcome of the latest QR refresh
 * @property {boolean | null} calmResourceReady outcome of the calm-music probe
 * @property {AcceptanceRecord} acceptance the device acceptance results
 * @property {HTMLAudioElement | null} calmPreview the calm-music preview being played
 * @property {number} generation QR refreshes started; stale answers are told by it
 * @property {boolean} busy a QR refresh is in progress
 * @property {boolean} recovering the boot's session recovery is in flight
 * @property {Promise<void> | null} polling the claim poll in flight
 * @property {CompletionEvidence | null} completion the proof of the current launch
 */

/**
 * @param {{ acceptance: AcceptanceRecord }} initial
 * @returns {ControllerState}
 */
export function createControllerState({ acceptance }) {
  return {
    config: null,
    challenge: null,
    launch: null,
    pollTimer: 0,
    expiryTimer: 0,
    heartbeatTimer: 0,
    acceptanceSyncTimer: 0,
    acceptanceSyncState: 'unknown',
    completing: false,
    terminalOperation: null,
    platformConnected: null,
    calmResourceReady: null,
    acceptance,
    calmPreview: null,
    generation: 0,
    busy: false,
    // The boot's session recovery is in flight: no QR code may be shown (and
    // claimed) before the cloud has released what this booth held open.
    recovering: false,
    polling: null,
    completion: null,
  };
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
}

/**
 * The booth stops holding an enrollment record in memory. The code's
 * countdown and claim-poll retry belong to the record that is going away, so
 * they stop with it: nothing may run on a missing record.
 * @param {BoothContext} ctx
 */
export function forgetConfig(ctx) {
  resetTimers(ctx);
  ctx.state.config = null;
}
