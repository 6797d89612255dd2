// The two ends of a session on this booth: the completion report, once the
// player proved both rounds, and the exit the operator asks for ("中止并重新扫码").
// One terminal operation runs at a time (its token, `terminalOperation`, is
// compared by identity), and an answer whose token is no longer current
// changes nothing.
import { cancelListeningSession, completeListeningSession } from '../core/device-api.js';
import { failureText } from '../core/failure-text.js';
import { beginOperation, enterPhase, finishOperation, isCurrent } from '../core/phase.js';
import { stopHeartbeat } from './heartbeat.js';
import { removeActiveSessionRecord } from './record.js';
import {
  completionReceiptAccepted, COMPLETION_RECEIPT_MISMATCH, exitReceiptAccepted, EXIT_RECEIPT_MISMATCH,
} from './receipts.js';
import { createResyncButton, setResyncVisible } from './resync.js';
/** @import { BoothContext } from '../core/context.js' */
/** @import { CompletionEvidence, ControllerState, LaunchSnapshot, TerminalOperation } from '../core/state.js' */

/**
 * Sends a terminal request and judges its receipt. Null when the answer came
 * too late to count (its token is no longer current: a new record, a new code
 * or another terminal operation took over); otherwise the failure, null for
 * an accepted receipt.
 * @param {ControllerState} state
 * @param {TerminalOperation} token
 * @param {LaunchSnapshot} launch
 * @param {() => Promise<unknown>} send
 * @param {(receipt: unknown, assignmentId: unknown) => boolean} accepted
 * @param {string} mismatch the failure text of a receipt that does not fit
 * @returns {Promise<{ failure: unknown } | null>}
 */
async function terminalRequest(state, token, launch, send, accepted, mismatch) {
  let receipt;
  let failure = null;
  try {
    receipt = await send();
  } catch (error) {
    failure = error;
  }
  if (!isCurrent(state, token)) return null;
  if (!failure && !accepted(receipt, launch.assignmentId)) failure = new Error(mismatch);
  return { failure };
}

/**
 * @param {ControllerState} state
 * @param {'complete' | 'cancel'} kind
 */
const beginTerminal = (state, kind) =>
  /** @type {TerminalOperation} */ (beginOperation(state, 'terminal', kind));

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
  if (state.terminalOperation) return;
  if (!config || !launch || !completion) return;

  const token = beginTerminal(state, 'complete');
  enterPhase(state, 'ending');
  setResyncVisible(ctx, false);

  try {
    const outcome = await terminalRequest(state, token, launch,
      () => completeListeningSession(ctx, config.deviceId, launch.listeningSessionId, buildCompletionBody(launch, completion)),
      completionReceiptAccepted, COMPLETION_RECEIPT_MISMATCH);
    if (!outcome) return;
    const { failure } = outcome;
    if (failure) {
      enterPhase(state, 'inSession');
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
    finishOperation(state, token);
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
  if (state.terminalOperation) return;
  if (!launch) {
    await ctx.hooks.refreshQr(ctx);
    return;
  }
  if (!config) return;

  const token = beginTerminal(state, 'cancel');
  enterPhase(state, 'ending');
  setResyncVisible(ctx, false);

  let accepted = false;
  try {
    const outcome = await terminalRequest(state, token, launch,
      () => cancelListeningSession(ctx, config.deviceId, launch.listeningSessionId),
      exitReceiptAccepted, EXIT_RECEIPT_MISMATCH);
    if (!outcome) return;
    const { failure } = outcome;
    if (failure) {
      enterPhase(state, 'inSession');
      // Proof that arrived during the exit is still waiting to be reported.
      setResyncVisible(ctx, Boolean(state.completion));
      ctx.ui.showToast(`退出失败，任务仍保留在当前学习舱：${failureText(failure)}`);
      return;
    }

    endSession(ctx);
    accepted = true;
  } finally {
    // Still current here: nothing has taken over since the receipt was judged.
    accepted = finishOperation(state, token) && accepted;
  }

  if (accepted) await ctx.hooks.refreshQr(ctx);
}

/**
 * The session's controls: the exit button and the re-sync button.
 * @param {BoothContext} ctx
 */
export function wireSessionControls(ctx) {
  ctx.ui.listen('exitTraining', 'click', () => { void exitSession(ctx); });
  createResyncButton(ctx, () => { void reportCompletion(ctx); });
}
