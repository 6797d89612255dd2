// The operator aborts the session ("中止并重新扫码"). Only an exit receipt the
// cloud confirmed ends it; any other outcome keeps the session on this booth.
import { cancelListeningSession } from './device-api.js';
import { failureText } from './failure-text.js';
import { refreshQr } from './qr-refresh.js';
import { exitReceiptAccepted, EXIT_RECEIPT_MISMATCH } from './session-receipts.js';
import { removeActiveSessionRecord } from './session-record.js';
import { setResyncVisible } from './session-resync.js';
import { stopHeartbeat } from './session-heartbeat.js';
import { blankPlayerFrame, playerFrame } from './player-frame.js';
import { stillCurrent } from './session-complete.js';

export async function exitSession(ctx) {
  const { state } = ctx;
  if (state.terminalOperation || state.completing) return;
  if (!state.launch) {
    await refreshQr(ctx);
    return;
  }
  if (!state.config) return;

  const remembered = { launch: state.launch, config: state.config, generation: state.generation };
  const token = { kind: 'cancel' };
  state.terminalOperation = token;
  setResyncVisible(ctx, false);

  let accepted = false;
  try {
    let receipt;
    let failure = null;
    try {
      receipt = await cancelListeningSession(
        ctx, remembered.config.deviceId, remembered.launch.listeningSessionId);
    } catch (error) {
      failure = error;
    }
    if (!stillCurrent(state, token, remembered)) return;

    if (!failure && !exitReceiptAccepted(receipt, remembered.launch.assignmentId)) {
      failure = new Error(EXIT_RECEIPT_MISMATCH);
    }
    if (failure) {
      // Proof that arrived during the exit is still waiting to be reported.
      setResyncVisible(ctx, Boolean(state.completion));
      ctx.ui.showToast(`退出失败，任务仍保留在当前学习舱：${failureText(failure)}`);
      return;
    }

    stopHeartbeat(ctx);
    removeActiveSessionRecord(ctx.storage);
    blankPlayerFrame(playerFrame(ctx));
    state.launch = null;
    accepted = true;
  } finally {
    if (state.terminalOperation === token) state.terminalOperation = null;
  }

  if (accepted && state.config === remembered.config &&
      state.generation === remembered.generation && !state.launch) {
    await refreshQr(ctx);
  }
}
