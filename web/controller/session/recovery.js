// At every start with an enrollment record the booth asks the cloud to release
// whatever session it still holds open for this booth (a crash, a power loss).
import { recoverListeningSessions } from '../core/device-api.js';
import { failureText } from '../core/failure-text.js';
import { beginOperation, finishOperation, isCurrent } from '../core/phase.js';
import { isValidActiveSessionRecord, readActiveSessionRecord, removeActiveSessionRecord } from './record.js';
/** @import { BoothContext } from '../core/context.js' */
/** @import { EnrollmentRecord } from '../core/state.js' */
/** @import { OperationToken } from '../core/phase.js' */

/**
 * Resolves true when the cloud confirmed the release, false otherwise. The
 * failure texts are shown only while the recovery's token is current (a QR
 * refresh that takes over retires it).
 * @param {BoothContext} ctx
 * @returns {Promise<boolean>}
 */
export async function recoverSession(ctx) {
  const token = beginOperation(ctx.state, 'recovery');
  try {
    return await releaseOpenSessions(ctx, token);
  } finally {
    finishOperation(ctx.state, token);
  }
}

/**
 * @param {BoothContext} ctx
 * @param {OperationToken} token
 */
async function releaseOpenSessions(ctx, token) {
  const { state } = ctx;
  // The boot recovers only with an enrollment record: `config` is set.
  const { deviceId } = /** @type {EnrollmentRecord} */ (state.config);
  const record = readActiveSessionRecord(ctx.storage);
  if (record !== null && !isValidActiveSessionRecord(record, deviceId)) {
    removeActiveSessionRecord(ctx.storage);
  }

  ctx.ui.showScreen('waiting');
  ctx.ui.setStatus('正在核对未结束的听词任务', 'pending');
  ctx.ui.showQrMessage('正在恢复学习舱…');
  ctx.ui.setText('qrExpiry', '请稍候');

  // A QR refresh that has taken over meanwhile owns the screen from then on.
  try {
    await recoverListeningSessions(ctx);
  } catch (error) {
    if (isCurrent(state, token)) {
      ctx.ui.setStatus('旧任务暂未释放，请检查网络后重试', 'error');
      ctx.ui.setText('qrExpiry', failureText(error));
    }
    return false;
  }
  removeActiveSessionRecord(ctx.storage);
  return true;
}
