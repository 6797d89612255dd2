// The checks a handoff challenge from the cloud must pass before its QR code
// is drawn.
import { isJsonObject } from '../../lessons/json-values.js';
/** @import { HandoffChallenge } from '../core/state.js' */

export const INVALID_CHALLENGE = '云端返回的二维码无效，请重试';

const QR_PAYLOAD_FORM = /^ZQ1:[A-Za-z0-9_-]+$/;

/** @type {((answer: any, now: number) => boolean)[]} */
const challengeRules = [
  (answer) => isJsonObject(answer),
  (answer) => typeof answer.handoffId === 'string' && answer.handoffId !== '',
  (answer) => typeof answer.qrPayload === 'string' && QR_PAYLOAD_FORM.test(answer.qrPayload),
  (answer, now) => typeof answer.expiresAt === 'string' && Date.parse(answer.expiresAt) > now,
];

/**
 * Returns the answer when it is a usable challenge; fails otherwise.
 * @param {unknown} answer
 * @param {number} now epoch milliseconds
 * @returns {HandoffChallenge}
 */
export function checkHandoffChallenge(answer, now) {
  if (!challengeRules.every((rule) => rule(answer, now))) throw new Error(INVALID_CHALLENGE);
  return /** @type {HandoffChallenge} */ (answer);
}
