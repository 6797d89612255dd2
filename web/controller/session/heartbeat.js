// Keeps the cloud's listening session alive: one beat at launch, then every
// 20 seconds. A beat that fails shows nothing; the next one tries again.
import { sendHeartbeat } from '../core/device-api.js';
import { beginOperation, currentOperation, finishOperation, isCurrent } from '../core/phase.js';
/** @import { BoothContext } from '../core/context.js' */
/** @import { OperationToken } from '../core/phase.js' */

export const HEARTBEAT_INTERVAL_MS = 20000;

/**
 * A beat is sent only while the heartbeat that scheduled it is current; its
 * answer changes nothing either way.
 * @param {BoothContext} ctx
 * @param {OperationToken} token
 */
function beat(ctx, token) {
  const { launch, config } = ctx.state;
  if (!launch || !config || !isCurrent(ctx.state, token)) return;
  try {
    sendHeartbeat(ctx, config.deviceId, launch.listeningSessionId).catch(() => {});
  } catch {
    // an id that cannot be put in a path fails the beat like any other failure
  }
}

/** @param {BoothContext} ctx */
export function stopHeartbeat(ctx) {
  const token = currentOperation(ctx.state, 'heartbeat');
  if (token) finishOperation(ctx.state, token);
  ctx.timers.clearInterval(ctx.state.heartbeatTimer);
  ctx.state.heartbeatTimer = 0;
}

/** @param {BoothContext} ctx */
export function startHeartbeat(ctx) {
  stopHeartbeat(ctx);
  const token = beginOperation(ctx.state, 'heartbeat');
  beat(ctx, token);
  ctx.state.heartbeatTimer = ctx.timers.setInterval(() => beat(ctx, token), HEARTBEAT_INTERVAL_MS);
}
