// Which page origins may call the stand-in cloud and frame its player: the
// booth's own origin, and loopback pages of any port (browser tests, the demo).
import { originMatcher } from '../word-lab/origin-patterns.mjs';

export const DEFAULT_ALLOWED_ORIGINS = ['tavix://localhost', 'http://127.0.0.1:*', 'http://localhost:*'];

export function createOriginPolicy(extraOrigins = []) {
  const patterns = [...DEFAULT_ALLOWED_ORIGINS, ...extraOrigins.map((o) => String(o).replace(/\/+$/, ''))];
  return { patterns, allows: originMatcher(patterns) };
}
