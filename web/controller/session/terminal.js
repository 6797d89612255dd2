// The two ends of a session on this booth: the completion report, once the
// player proved both rounds, and the exit the operator asks for ("中止并重新扫码").
// One terminal operation runs at a time (its token is compared by identity),
// and an answer that arrives after the session moved on changes nothing.
import { cancelListeningSession, completeListeningSession } from '../core/device-api.js';
import { failureText } from '../core/failure-text.js';
import { stopHeartbeat } from './heartbeat.js';
import { removeActiveSessionRecord } from './record.js';
import {
  completionReceiptAccepted, COMPLETION_RECEIPT_MISMATCH, exitReceiptAccepted, EXIT_RECEIPT_MISMATCH,
} from './receipts.js';
import { createResyncButton, setResyncVisible } from './resync.js';
/** @import { BoothContext } from '../core/context.js' */
/** @import { CompletionEvidence, ControllerState, EnrollmentRecord, LaunchSnapshot, TerminalOperation } from '../core/state.js' */

/** @typedef {{ launch: LaunchSnapshot, config: EnrollmentRecord, generation: number }} Remembered */

/**
 * Whether an operation started on `remembered` may still act on its answer:
 * it still holds the token, and neither the launch, the record nor the QR
 * generation moved meanwhile.
 * @param {ControllerState} state
 * @param {TerminalOperation} token
 * @param {Remembered} remembered
 */
export function stillCurrent(state, token, remembered) {
  return state.terminalOperation === token &&
    state.launch === remembered.launch &&
    state.config === remembered.config &&
    state.generation === remembered.generation;
}

/**
 * Sends a terminal request and judges its receipt. Null when the answer came
 * too late to count (the operation no longer holds its token, or the launch,
 * the record or the QR generation moved meanwhile); otherwise the failure,
 * null for an accepted receipt.
 * @param {ControllerState} state
 * @param {TerminalOperation} token
 * @param {Remembered} remembered
 * @param {() => Promise<unknown>} send
 * @param {(receipt: unknown, assignmentId: unknown) => boolean} accepted
 * @param {string} mismatch the failure text of a receipt that does not fit
 * @returns {Promise<{ failure: unknown } | null>}
 */
async function terminalRequest(state, token, remembered, send, accepted, mismatch) {
  let receipt;
  let failure = null;
  try {
    receipt = await send();
  } catch (error) {
    failure = error;
  }
  if (!stillCurrent(state, token, remembered)) return null;
  if (!failure && !accepted(receipt, remembered.launch.assignmentId)) failure = new Error(mismatch);
  return { failure };
}

/**
 * The body of the complete request. The proof's own round count and session
 * id are not copied; the evidence goes along only when the cloud asked for it.
 * @param {LaunchSnapshot} snapshot
 * @param {CompletionEvidence} evidence
 */
export function buildCompletionBody(snapshot, evidence) {
  if (snapshot.listeningEvidenceSupported !== true) return { roundsCompleted: 2 };
  return {
    roundsCompleted: 2,
    evidence: {
      playerBuild: evidence.playerBuild,
      wordsCompleted: evidence.wordsCompleted,
      segmentsCompleted: evidence.segmentsCompleted,
      secondRoundCalmMusic: evidence.secondRoundCalmMusic,
      endingPromptPlayed: evidence.endingPromptPlayed,
    },
  };
}

/**
 * The session is over on this booth: no more heartbeats, no marker, no player.
 * @param {BoothContext} ctx
 */
function endSession(ctx) {
  stopHeartbeat(ctx);
  removeActiveSessionRecord(ctx.storage);
  ctx.hooks.blankPlayer(ctx);
  ctx.state.launch = null;
}

/** @param {BoothContext} ctx */
export async function reportCompletion(ctx) {
  const { state } = ctx;
  const { config, launch, completion } = state;
  if (state.terminalOperation || state.completing) return;
  if (!config || !launch || !completion) return;

  /** @type {Remembered} */
  const remembered = { launch, config, generation: state.generation };
  /** @type {TerminalOperation} */
  const token = { kind: 'complete' };
  state.terminalOperation = token;
  state.completing = true;
  setResyncVisible(ctx, false);

  try {
    const outcome = await terminalRequest(state, token, remembered,
      () => completeListeningSession(ctx, config.deviceId, launch.listeningSessionId, buildCompletionBody(launch, completion)),
      completionReceiptAccepted, COMPLETION_RECEIPT_MISMATCH);
    if (!outcome) return;
    const { failure } = outcome;
    if (failure) {
      state.acceptance.automaticSync = 'fail';
      ctx.hooks.saveAcceptance(ctx);
      setResyncVisible(ctx, true);
      ctx.ui.showToast(`完成记录同步失败：${failureText(failure)}，请点击重新同步`);
      return;
    }

    state.acceptance.actualRunCompleted = 'pass';
    state.acceptance.automaticSync = 'pass';
    endSession(ctx);
    ctx.hooks.saveAcceptance(ctx);
    ctx.ui.showScreen('complete');
  } finally {
    if (state.terminalOperation === token) {
      state.terminalOperation = null;
      state.completing = false;
    }
  }
}

/**
 * Only an exit receipt the cloud confirmed ends the session; any other
 * outcome keeps it on this booth.
 * @param {BoothContext} ctx
 */
export async function exitSession(ctx) {
  const { state } = ctx;
  const { config, launch } = state;
  if (state.terminalOperation || state.completing) return;
  if (!launch) {
    await ctx.hooks.refreshQr(ctx);
    return;
  }
  if (!config) return;

  /** @type {Remembered} */
  const remembered = { launch, config, generation: state.generation };
  /** @type {TerminalOperation} */
  const token = { kind: 'cancel' };
  state.terminalOperation = token;
  setResyncVisible(ctx, false);

  let accepted = false;
  try {
    const outcome = await terminalRequest(state, token, remembered,
      () => cancelListeningSession(ctx, config.deviceId, launch.listeningSessionId),
      exitReceiptAccepted, EXIT_RECEIPT_MISMATCH);
    if (!outcome) return;
    const { failure } = outcome;
    if (failure) {
      // Proof that arrived during the exit is still waiting to be reported.
      setResyncVisible(ctx, Boolean(state.completion));
      ctx.ui.showToast(`退出失败，任务仍保留在当前学习舱：${failureText(failure)}`);
      return;
    }

    endSession(ctx);
    accepted = true;
  } finally {
    if (state.terminalOperation === token) state.terminalOperation = null;
  }

  if (accepted && state.config === remembered.config &&
      state.generation === remembered.generation && !state.launch) {
    await ctx.hooks.refreshQr(ctx);
  }
}

/**
 * The session's controls: the exit button and the re-sync button.
 * @param {BoothContext} ctx
 */
export function wireSessionControls(ctx) {
  ctx.document.getElementById('exitTraining')
    ?.addEventListener('click', () => { void exitSession(ctx); });
  createResyncButton(ctx, () => { void reportCompletion(ctx); });
}
