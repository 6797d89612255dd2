// Keeps the cloud's listening session alive: one beat at launch, then every
// 20 seconds. A beat that fails shows nothing; the next one tries again.
import { sendHeartbeat } from '../core/device-api.js';
/** @import { BoothContext } from '../core/context.js' */

export const HEARTBEAT_INTERVAL_MS = 20000;

/** @param {BoothContext} ctx */
function beat(ctx) {
  const { launch, config } = ctx.state;
  if (!launch || !config) return;
  try {
    sendHeartbeat(ctx, config.deviceId, launch.listeningSessionId).catch(() => {});
  } catch {
    // an id that cannot be put in a path fails the beat like any other failure
  }
}

/** @param {BoothContext} ctx */
export function stopHeartbeat(ctx) {
  ctx.timers.clearInterval(ctx.state.heartbeatTimer);
  ctx.state.heartbeatTimer = 0;
}

/** @param {BoothContext} ctx */
export function startHeartbeat(ctx) {
  stopHeartbeat(ctx);
  beat(ctx);
  ctx.state.heartbeatTimer = ctx.timers.setInterval(() => beat(ctx), HEARTBEAT_INTERVAL_MS);
}
