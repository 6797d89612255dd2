// The cloud device API as the booth calls it: every endpoint is a POST, path
// segments are encoded as URI components, bodies travel as JSON text.
import { cloudRequest, deviceRequest } from './cloud-request.js';
/** @import { BoothContext } from './context.js' */

const segment = encodeURIComponent;
const post = (body) => (body === undefined ? { method: 'POST' } : { method: 'POST', body: JSON.stringify(body) });
const devicePath = (deviceId) => `/devices/${segment(String(deviceId))}`;
const sessionPath = (deviceId, listeningSessionId) =>
  `${devicePath(deviceId)}/listening-sessions/${segment(String(listeningSessionId))}`;

// Redeem goes to the built-in API base and carries no device credential.
/**
 * @param {BoothContext} ctx
 * @param {{ activationCode: string, installationId: string, clientBuild: string }} body
 */
export function redeemEnrollmentCode(ctx, body) {
  return cloudRequest(ctx.settings.apiBase, '/cabin-activations/redeem', {
    transport: ctx.fetch,
    timers: ctx.timers,
    ...post(body),
  });
}

export function createHandoff(ctx) {
  return deviceRequest(ctx, `${devicePath(ctx.state.config.deviceId)}/handoffs`, post());
}

export function consumeHandoff(ctx, handoffId) {
  const path = `${devicePath(ctx.state.config.deviceId)}/handoffs/${segment(String(handoffId))}/consume`;
  return deviceRequest(ctx, path, post());
}

export function recoverListeningSessions(ctx) {
  return deviceRequest(ctx, `${devicePath(ctx.state.config.deviceId)}/listening-sessions/recover`, post());
}

export function sendHeartbeat(ctx, deviceId, listeningSessionId) {
  return deviceRequest(ctx, `${sessionPath(deviceId, listeningSessionId)}/heartbeat`, post());
}

export function completeListeningSession(ctx, deviceId, listeningSessionId, body) {
  return deviceRequest(ctx, `${sessionPath(deviceId, listeningSessionId)}/complete`, post(body));
}

export function cancelListeningSession(ctx, deviceId, listeningSessionId) {
  return deviceRequest(ctx, `${sessionPath(deviceId, listeningSessionId)}/cancel`, post());
}

export function postAcceptanceReport(ctx, body) {
  return deviceRequest(ctx, `${devicePath(ctx.state.config.deviceId)}/cabin-acceptance-reports`, post(body));
}
