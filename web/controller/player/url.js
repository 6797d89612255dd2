// Where the word-lab player is loaded from (the launch's members in its query,
// the playback speed among them), and the origin it must speak from.
/** @import { LaunchSnapshot } from '../core/state.js' */

const PLAYER_BUILD = '055';

// A member the snapshot lacks is sent empty rather than as "undefined".
/** @param {unknown} value */
const queryText = (value) => (value === undefined || value === null ? '' : String(value));

// The word-lab URL with its whole query replaced by the launch's members;
// scheme, host, port, path and fragment stay.
/**
 * @param {string} wordLabUrl
 * @param {LaunchSnapshot} snapshot
 */
export function buildPlayerUrl(wordLabUrl, snapshot) {
  const url = new URL(wordLabUrl);
  const query = new URLSearchParams();
  query.set('course', queryText(snapshot.courseId));
  query.set('unit', queryText(snapshot.unitId));
  query.set('speed', formatSpeed(snapshot.speedMultiplier));
  query.set('assignmentId', queryText(snapshot.assignmentId));
  query.set('cabin', '1');
  query.set('playerBuild', PLAYER_BUILD);
  url.search = query.toString();
  return url.href;
}

/**
 * The word-lab origin (scheme, host and port), or null when the URL is unusable.
 * @param {string} wordLabUrl
 * @returns {string | null}
 */
export function wordLabOrigin(wordLabUrl) {
  try {
    const { origin } = new URL(wordLabUrl);
    return origin && origin !== 'null' ? origin : null;
  } catch {
    return null;
  }
}

// The playback speed is written with exactly one digit after the point.
//
// The value written is the one-decimal value nearest to the number itself,
// that is to its exact binary value, and an exact tie goes to the larger
// value. So 0.95, whose binary value lies just below 0.95, gives "0.9";
// 1.25 and 0.75 are exact ties and give "1.3" and "0.8"; -0.25 gives "-0.2".
// The arithmetic is done exactly on the binary value with BigInt, so that no
// rounding of the number's decimal text (or of toFixed for negative ties)
// gets in the way.

const SIGNIFICAND_BITS = 52n;
const EXPONENT_BIAS = 1075; // 1023 plus the 52 fraction bits

// The number as integer × 2^exponent, exactly.
/** @param {number} number */
function binaryParts(number) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, number);
  const bits = view.getBigUint64(0);
  const negative = bits >> 63n === 1n;
  const biased = Number((bits >> SIGNIFICAND_BITS) & 0x7ffn);
  const fraction = bits & ((1n << SIGNIFICAND_BITS) - 1n);
  const significand = biased === 0 ? fraction : fraction | (1n << SIGNIFICAND_BITS);
  return {
    integer: negative ? -significand : significand,
    exponent: (biased === 0 ? 1 : biased) - EXPONENT_BIAS,
  };
}

// floor(number × 10 + 1/2): the nearest count of tenths, a tie going up.
/** @param {number} number */
function nearestTenths(number) {
  const { integer, exponent } = binaryParts(number);
  if (exponent >= 0) return (integer * 10n) << BigInt(exponent);
  // number × 10 + 1/2 = (20 × integer + 2^shift) / 2^(shift + 1); BigInt's
  // right shift rounds towards minus infinity, which is the floor.
  const shift = BigInt(-exponent);
  return (integer * 20n + (1n << shift)) >> (shift + 1n);
}

/** @param {unknown} value */
export function formatSpeed(value) {
  const number = Number(value);
  if (!Number.isFinite(number)) return String(number);
  const tenths = nearestTenths(number);
  const size = tenths < 0n ? -tenths : tenths;
  const sign = tenths < 0n ? '-' : '';
  return `${sign}${size / 10n}.${size % 10n}`;
}
