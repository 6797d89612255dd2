// The cloud device API as the booth calls it: every endpoint is a POST, path
// segments are encoded as URI components, bodies travel as JSON text.
import { cloudRequest, deviceRequest } from './cloud-request.js';
/** @import { BoothContext } from './context.js' */
/** @import { EnrollmentRecord } from './state.js' */
/** @import { AcceptanceSyncBody } from '../../interface/acceptance/report.js' */

const segment = encodeURIComponent;
/** @param {object} [body] */
const post = (body) => (body === undefined ? { method: 'POST' } : { method: 'POST', body: JSON.stringify(body) });
/** @param {unknown} deviceId */
const devicePath = (deviceId) => `/devices/${segment(String(deviceId))}`;
/**
 * @param {unknown} deviceId
 * @param {unknown} listeningSessionId
 */
const sessionPath = (deviceId, listeningSessionId) =>
  `${devicePath(deviceId)}/listening-sessions/${segment(String(listeningSessionId))}`;
/**
 * The path of the booth in use: only an enrolled booth calls its endpoints.
 * @param {BoothContext} ctx
 */
const boothPath = (ctx) => devicePath(/** @type {EnrollmentRecord} */ (ctx.state.config).deviceId);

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

/** @param {BoothContext} ctx */
export function createHandoff(ctx) {
  return deviceRequest(ctx, `${boothPath(ctx)}/handoffs`, post());
}

/**
 * @param {BoothContext} ctx
 * @param {unknown} handoffId
 */
export function consumeHandoff(ctx, handoffId) {
  return deviceRequest(ctx, `${boothPath(ctx)}/handoffs/${segment(String(handoffId))}/consume`, post());
}

/** @param {BoothContext} ctx */
export function recoverListeningSessions(ctx) {
  return deviceRequest(ctx, `${boothPath(ctx)}/listening-sessions/recover`, post());
}

/**
 * @param {BoothContext} ctx
 * @param {unknown} deviceId
 * @param {unknown} listeningSessionId
 */
export function sendHeartbeat(ctx, deviceId, listeningSessionId) {
  return deviceRequest(ctx, `${sessionPath(deviceId, listeningSessionId)}/heartbeat`, post());
}

/**
 * @param {BoothContext} ctx
 * @param {unknown} deviceId
 * @param {unknown} listeningSessionId
 * @param {object} body
 */
export function completeListeningSession(ctx, deviceId, listeningSessionId, body) {
  return deviceRequest(ctx, `${sessionPath(deviceId, listeningSessionId)}/complete`, post(body));
}

/**
 * @param {BoothContext} ctx
 * @param {unknown} deviceId
 * @param {unknown} listeningSessionId
 */
export function cancelListeningSession(ctx, deviceId, listeningSessionId) {
  return deviceRequest(ctx, `${sessionPath(deviceId, listeningSessionId)}/cancel`, post());
}

/**
 * @param {BoothContext} ctx
 * @param {AcceptanceSyncBody} body
 */
export function postAcceptanceReport(ctx, body) {
  return deviceRequest(ctx, `${boothPath(ctx)}/cabin-acceptance-reports`, post(body));
}
