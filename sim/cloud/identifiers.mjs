// Identifiers and one-time tokens of the stand-in cloud, drawn from an
// injected random source so tests can make them predictable.
import { randomBytes as cryptoRandomBytes } from 'node:crypto';

// Enrollment codes avoid characters that are easily misread when typed from a
// printed sheet (0/O, 1/I/L).
export const ENROLLMENT_CODE_ALPHABET = 'ABCDEFGHJKMNPQRSTUVWXYZ23456789';

export function createIdentifiers(randomBytes = cryptoRandomBytes) {
  const hex = (bytes) => randomBytes(bytes).toString('hex');
  const fromAlphabet = (length, alphabet) => {
    // Rejection sampling keeps every character equally likely.
    const limit = 256 - (256 % alphabet.length);
    let out = '';
    while (out.length < length) {
      for (const byte of randomBytes(length * 2)) {
        if (byte < limit && out.length < length) out += alphabet[byte % alphabet.length];
      }
    }
    return out;
  };
  return {
    enrollmentCode: () => 'ZQ2-' + Array.from({ length: 5 }, () => fromAlphabet(8, ENROLLMENT_CODE_ALPHABET)).join('-'),
    deviceId: () => 'cab-' + hex(6),
    deviceSecret: () => randomBytes(32).toString('base64url'),
    handoffId: () => 'hof_' + hex(10),
    claimToken: () => randomBytes(24).toString('base64url'),
    listeningSessionId: () => 'lsn_' + hex(12),
    assignmentId: () => 'asg_' + hex(8),
    reportId: () => 'acr_' + hex(8),
  };
}
