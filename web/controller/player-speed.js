// The player's playback speed, written with exactly one digit after the point.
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
function nearestTenths(number) {
  const { integer, exponent } = binaryParts(number);
  if (exponent >= 0) return (integer * 10n) << BigInt(exponent);
  // number × 10 + 1/2 = (20 × integer + 2^shift) / 2^(shift + 1); BigInt's
  // right shift rounds towards minus infinity, which is the floor.
  const shift = BigInt(-exponent);
  return (integer * 20n + (1n << shift)) >> (shift + 1n);
}

export function formatSpeed(value) {
  const number = Number(value);
  if (!Number.isFinite(number)) return String(number);
  const tenths = nearestTenths(number);
  const size = tenths < 0n ? -tenths : tenths;
  const sign = tenths < 0n ? '-' : '';
  return `${sign}${size / 10n}.${size % 10n}`;
}
