import { test } from 'node:test';
import assert from 'node:assert/strict';
import { buildPlayerUrl, formatSpeed, wordLabOrigin } from '../../../web/controller/player/url.js';

// The speed rule: the one-decimal value nearest to the number's own (binary)
// value, an exact tie taking the larger value. Each expectation below was
// worked out by hand from the exact value of the double, shown in the comment.
const HAND_TABLE = [
  [0.95, '0.9'], // 0.94999999999999995559…: below the midpoint 0.95
  [1.15, '1.1'], // 1.14999999999999991118…: below 1.15
  [1.25, '1.3'], // exactly 1.25: a tie, the larger is 1.3
  [-0.25, '-0.2'], // exactly -0.25: a tie, the larger is -0.2
  [0.75, '0.8'], // exactly 0.75: a tie
  [1, '1.0'],
  [1.05, '1.1'], // 1.05000000000000004440…: above 1.05
  [0.35, '0.3'], // 0.34999999999999997779…
  [0.45, '0.5'], // 0.45000000000000001110…
  [0.15, '0.1'], // 0.14999999999999999444…
  [12.35, '12.3'], // 12.34999999999999964472…
  [0.05, '0.1'], // 0.05000000000000000277…
  [-0.05, '-0.1'], // -0.05000000000000000277…: below -0.05, nearer -0.1
  [-1.25, '-1.2'], // exactly -1.25: a tie, the larger is -1.2
  [-0.04, '0.0'], // nearest is zero, written without a sign
  [0, '0.0'], [-0, '0.0'], [1e-7, '0.0'],
  [1e21, '1000000000000000000000.0'], // an integer: nothing to round
  ['1.25', '1.3'], // given as text, taken as the number
];

// An independent reckoning of the same rule for any double: its exact value
// as a decimal (x = m / 2^k = m × 5^k / 10^k, k found by doubling, which is
// exact), then school rounding of that decimal at the first place.
function expectedSpeed(x) {
  let scaled = Math.abs(x);
  let k = 0;
  while (!Number.isInteger(scaled)) { scaled *= 2; k += 1; }
  const digits = (BigInt(scaled) * 5n ** BigInt(k)).toString().padStart(k + 1, '0');
  const whole = BigInt(digits.slice(0, digits.length - k) || '0');
  const fraction = digits.slice(digits.length - k).padEnd(1, '0');
  const tail = fraction.slice(1);
  const midpoint = '5'.padEnd(tail.length, '0'); // digit strings of one length compare like numbers
  const half = tail > midpoint ? 1 : tail === midpoint ? 0 : -1;
  let tenths = whole * 10n + BigInt(fraction[0]);
  const negative = x < 0;
  // away from zero above the midpoint; at a tie only when that is the larger value
  if (tail !== '' && (half > 0 || (half === 0 && !negative))) tenths += 1n;
  if (tenths === 0n) return '0.0';
  return `${negative ? '-' : ''}${tenths / 10n}.${tenths % 10n}`;
}

// The double next to x (away from zero for +1, towards it for -1).
function neighbour(x, step) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, x);
  view.setBigUint64(0, view.getBigUint64(0) + step);
  return view.getFloat64(0);
}

test('speed: one digit after the point, the nearest value to the number, a tie taking the larger', () => {
  for (const [input, expected] of HAND_TABLE) {
    assert.equal(formatSpeed(input), expected, `speed ${input}`);
    if (typeof input === 'number' && input !== 0) assert.equal(expectedSpeed(input), expected, `reckoning of ${input}`);
  }
  // Every two- and three-decimal speed from -5 to 5, and doubles just beside the midpoints.
  const inputs = [];
  for (let i = -5000; i <= 5000; i += 1) inputs.push(i / 1000, i / 100);
  for (let i = -50; i < 50; i += 1) {
    const midpoint = (i + 0.5) / 10;
    inputs.push(midpoint, neighbour(midpoint, 1n), neighbour(midpoint, -1n));
  }
  for (const x of inputs) assert.equal(formatSpeed(x), expectedSpeed(x), `speed ${x}`);
});

test('player URL replaces the whole query and keeps the rest of the word-lab URL', () => {
  const snapshot = {
    courseId: 'course zh/1', unitId: 'U&3', speedMultiplier: 0.95, assignmentId: 'a+1',
  };
  const url = new URL(buildPlayerUrl('https://cloud.example:8443/word-lab/?old=1#top', snapshot));
  assert.equal(url.origin, 'https://cloud.example:8443');
  assert.equal(url.pathname, '/word-lab/');
  assert.equal(url.hash, '#top');
  assert.deepEqual([...url.searchParams], [
    ['course', 'course zh/1'], ['unit', 'U&3'], ['speed', '0.9'],
    ['assignmentId', 'a+1'], ['cabin', '1'], ['playerBuild', '055'],
  ]);
  // form encoding: space as "+", reserved characters percent-encoded
  assert.match(url.search, /^\?course=course\+zh%2F1&unit=U%263&speed=0\.9&assignmentId=a%2B1&cabin=1&playerBuild=055$/);
});

test('word-lab origin is scheme, host and port; an unusable URL has none', () => {
  assert.equal(wordLabOrigin('https://cloud.example/word-lab/'), 'https://cloud.example');
  assert.equal(wordLabOrigin('http://127.0.0.1:8787/word-lab/?x=1'), 'http://127.0.0.1:8787');
  assert.equal(wordLabOrigin('not a url'), null);
  assert.equal(wordLabOrigin(undefined), null);
});
