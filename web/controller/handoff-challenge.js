// The checks a handoff challenge from the cloud must pass before its QR code
// is drawn.
export const INVALID_CHALLENGE = '云端返回的二维码无效，请重试';

const QR_PAYLOAD_FORM = /^ZQ1:[A-Za-z0-9_-]+$/;

const challengeRules = [
  (answer) => answer !== null && typeof answer === 'object' && !Array.isArray(answer),
  (answer) => typeof answer.handoffId === 'string' && answer.handoffId !== '',
  (answer) => typeof answer.qrPayload === 'string' && QR_PAYLOAD_FORM.test(answer.qrPayload),
  (answer, now) => typeof answer.expiresAt === 'string' && Date.parse(answer.expiresAt) > now,
];

// Returns the answer when it is a usable challenge; fails otherwise.
export function checkHandoffChallenge(answer, now) {
  if (!challengeRules.every((rule) => rule(answer, now))) throw new Error(INVALID_CHALLENGE);
  return answer;
}
