// The one-time enrollment code as the device centre prints it:
// "ZQ2-" and five groups of eight characters joined by hyphens (48 in all).
import { ENROLLMENT_CODE_ALPHABET } from './identifiers.mjs';

const group = `[${ENROLLMENT_CODE_ALPHABET}]{8}`;
const codePattern = new RegExp(`^ZQ2(-${group}){5}$`);

export const ENROLLMENT_CODE_LENGTH = 48;

// Installers type codes by hand: surrounding blanks and lower case are forgiven.
export function normaliseEnrollmentCode(text) {
  return typeof text === 'string' ? text.trim().toUpperCase() : '';
}

export function isEnrollmentCode(text) {
  return codePattern.test(text);
}
