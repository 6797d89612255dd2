// Reports a proven completion to the cloud. One terminal operation runs at a
// time (its token is compared by identity), and an answer that arrives after
// the session moved on changes nothing.
import { completeListeningSession } from './device-api.js';
import { failureText } from './failure-text.js';
import { buildCompletionBody } from './player-evidence.js';
import { completionReceiptAccepted, COMPLETION_RECEIPT_MISMATCH } from './session-receipts.js';
import { removeActiveSessionRecord } from './session-record.js';
import { setResyncVisible } from './session-resync.js';
import { stopHeartbeat } from './session-heartbeat.js';
import { blankPlayerFrame, playerFrame } from './player-frame.js';
import { saveAcceptance } from '../interface/acceptance-save.js';

// Whether an operation started on `remembered` may still act on its answer.
export function stillCurrent(state, token, remembered) {
  return state.terminalOperation === token &&
    state.launch === remembered.launch &&
    state.config === remembered.config &&
    state.generation === remembered.generation;
}

export async function reportCompletion(ctx) {
  const { state } = ctx;
  if (state.terminalOperation || state.completing) return;
  if (!state.config || !state.launch || !state.completion) return;

  const remembered = { launch: state.launch, config: state.config, generation: state.generation };
  const token = { kind: 'complete' };
  state.terminalOperation = token;
  state.completing = true;
  setResyncVisible(ctx, false);

  try {
    let receipt;
    let failure = null;
    try {
      const body = buildCompletionBody(remembered.launch, state.completion);
      receipt = await completeListeningSession(
        ctx, remembered.config.deviceId, remembered.launch.listeningSessionId, body);
    } catch (error) {
      failure = error;
    }
    if (!stillCurrent(state, token, remembered)) return;

    if (!failure && !completionReceiptAccepted(receipt, remembered.launch.assignmentId)) {
      failure = new Error(COMPLETION_RECEIPT_MISMATCH);
    }
    if (failure) {
      state.acceptance.automaticSync = 'fail';
      saveAcceptance(ctx);
      setResyncVisible(ctx, true);
      ctx.ui.showToast(`完成记录同步失败：${failureText(failure)}，请点击重新同步`);
      return;
    }

    stopHeartbeat(ctx);
    removeActiveSessionRecord(ctx.storage);
    state.acceptance.actualRunCompleted = 'pass';
    state.acceptance.automaticSync = 'pass';
    saveAcceptance(ctx);
    blankPlayerFrame(playerFrame(ctx));
    state.launch = null;
    ctx.ui.showScreen('complete');
  } finally {
    if (state.terminalOperation === token) {
      state.terminalOperation = null;
      state.completing = false;
    }
  }
}
