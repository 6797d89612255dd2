// Device secrets are kept only as SHA-256 digests and compared in constant
// time, so neither the state dump nor a timing probe gives them away.
import { createHash, timingSafeEqual } from 'node:crypto';

export const digestSecret = (secret) => createHash('sha256').update(String(secret), 'utf8').digest();

export function secretMatches(presented, storedDigest) {
  if (typeof presented !== 'string' || presented === '') return false;
  return timingSafeEqual(digestSecret(presented), storedDigest);
}
