// The player's playback speed, written with exactly one decimal.
//
// Number.prototype.toFixed rounds the binary value, so 0.95 (stored as
// 0.94999…) would become "0.9" and 1.15 would become "1.1", although the cloud
// sent the decimal 0.95 or 1.15. We round the shortest decimal text of the
// number instead (the text JSON carried), half up: 0.95 → "1.0", 1.05 → "1.1",
// 1.25 → "1.3", 0.75 → "0.8", 1 → "1.0". Ties go to the larger value, also
// for negative numbers (-0.25 → "-0.2").

const DECIMAL = /^(-?)(\d+)(?:\.(\d+))?(?:e([+-]?\d+))?$/i;

export function formatSpeed(value) {
  const number = Number(value);
  if (!Number.isFinite(number)) return String(number);
  const match = DECIMAL.exec(String(number));
  if (!match) return number.toFixed(1);
  const [, sign, whole, fraction = '', exponentText = '0'] = match;
  // number = ±digits × 10^exponent, with digits an integer.
  const digits = BigInt(whole + fraction);
  const exponent = Number(exponentText) - fraction.length;
  // tenths = number × 10, rounded; exactly, with BigInt.
  const shift = exponent + 1;
  let tenths;
  if (shift >= 0) {
    tenths = digits * 10n ** BigInt(shift);
  } else {
    const divisor = 10n ** BigInt(-shift);
    const quotient = digits / divisor;
    const twiceRest = (digits % divisor) * 2n;
    if (sign === '-') tenths = twiceRest > divisor ? quotient + 1n : quotient;
    else tenths = twiceRest >= divisor ? quotient + 1n : quotient;
  }
  if (tenths === 0n) return '0.0';
  return `${sign}${tenths / 10n}.${tenths % 10n}`;
}
