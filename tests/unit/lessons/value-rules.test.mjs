import { test } from 'node:test';
import assert from 'node:assert/strict';
import { isBoundedText, isSha256Hex, isSafeIdentifier, canonicalJson, isTimestamp } from '../../../web/lessons/index.js';
import { isCalendarDay, isNotLaterThan } from '../../../web/lessons/time-rules.js';

const astral = '\u{20000}'; // CJK Extension B ideograph: two UTF-16 code units

test('bounded text counts UTF-16 code units and honours the limit', () => {
  const cases = [
    ['a'.repeat(1024), undefined, true],
    ['a'.repeat(1025), undefined, false],
    [astral.repeat(100), 200, true],
    [astral.repeat(100) + 'a', 200, false],
    ['a'.repeat(199) + astral, 200, false],
    ['', undefined, false],
    [30, undefined, false],
    [null, undefined, false],
    [['text'], undefined, false],
  ];
  for (const [value, limit, expected] of cases) {
    assert.equal(isBoundedText(value, limit), expected, `${JSON.stringify(value)?.slice(0, 20)} limit ${limit}`);
  }
});

test('bounded text refuses exactly the listed white space at its ends', () => {
  const listed = new Set([0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x20, 0xa0, 0x1680, 0x2028, 0x2029, 0x202f, 0x205f, 0x3000, 0xfeff]);
  for (let cp = 0x2000; cp <= 0x200a; cp++) listed.add(cp);
  const controls = new Set([...Array(0x20).keys()].filter((cp) => ![0x09, 0x0a, 0x0d].includes(cp)));
  for (let cp = 0; cp <= 0xffff; cp++) {
    if (cp >= 0xd800 && cp <= 0xdfff) continue;
    const ch = String.fromCharCode(cp);
    const inside = isBoundedText(`a${ch}b`);
    const atStart = isBoundedText(`${ch}b`);
    const atEnd = isBoundedText(`a${ch}`);
    assert.equal(inside, !controls.has(cp), `U+${cp.toString(16)} inside`);
    assert.equal(atStart, !controls.has(cp) && !listed.has(cp), `U+${cp.toString(16)} at start`);
    assert.equal(atEnd, !controls.has(cp) && !listed.has(cp), `U+${cp.toString(16)} at end`);
  }
  // Tab, line feed and carriage return inside; DEL and C1 controls anywhere.
  assert.ok(isBoundedText('a\tb\nc\rd'));
  assert.ok(isBoundedText('\u007f\u0085\u009f'));
  assert.ok(isBoundedText('\u200b') && isBoundedText('\u180e'), 'zero-width and Mongolian vowel separators are not in the list');
});

test('SHA-256 hex text is 64 lower-case hex digits', () => {
  const good = 'a'.repeat(32) + '0123456789abcdef'.repeat(2);
  assert.ok(isSha256Hex(good));
  for (const bad of [good.toUpperCase(), good.slice(1), `${good}0`, `${good.slice(1)}g`, `${good}\n`, [good], 1]) {
    assert.equal(isSha256Hex(bad), false, String(bad));
  }
});

test('safe identifiers', () => {
  const cases = [
    ['20261025-v1-platform-v1-kk', true], ['a', true], ['a'.repeat(160), true], ['a'.repeat(161), false],
    ['.a', false], ['-a', false], ['_a', false], ['a..b', false], ['a.b_c-d', true], ['a/b', false],
    ['a b', false], ['', false], ['ä', false], [['abc'], false], [7, false], ['abc\n', false],
  ];
  for (const [value, expected] of cases) assert.equal(isSafeIdentifier(value), expected, JSON.stringify(value));
});

test('canonical JSON sorts members, keeps array order and tells absent from null', () => {
  assert.equal(canonicalJson({ b: 1, a: { d: [2, { z: 0, y: -0 }], c: 'x' } }), '{"a":{"c":"x","d":[2,{"y":0,"z":0}]},"b":1}');
  assert.equal(canonicalJson({ text: 'a', language: 'kk-Cyrl' }), canonicalJson({ language: 'kk-Cyrl', text: 'a' }));
  assert.notEqual(canonicalJson([1, 2]), canonicalJson([2, 1]));
  assert.notEqual(canonicalJson('30'), canonicalJson(30));
  assert.equal(canonicalJson(30), canonicalJson(30.0));
  assert.equal(canonicalJson(undefined), undefined);
  assert.equal(canonicalJson(null), 'null');
  assert.notEqual(canonicalJson({ a: null }), canonicalJson({}));
  // Integer-like member names sort as texts, not as numbers.
  assert.equal(canonicalJson({ 10: 'a', 9: 'b' }), '{"10":"a","9":"b"}');
});

test('canonical JSON of a deeply nested value does not overflow the stack', () => {
  const depth = 200000;
  const text = '['.repeat(depth) + ']'.repeat(depth);
  const value = JSON.parse(text);
  assert.equal(canonicalJson(value), text);
});

test('canonical JSON written without recursion matches the quick writer', () => {
  // Objects nested just past and far past the depth where the writer stops recursing.
  for (const depth of [255, 300, 50000]) {
    const text = '{"b":'.repeat(depth) + '{"z":[1,-0,"x"],"a":null}' + '}'.repeat(depth);
    const expected = '{"b":'.repeat(depth) + '{"a":null,"z":[1,0,"x"]}' + '}'.repeat(depth);
    assert.equal(canonicalJson(JSON.parse(text)), expected, `depth ${depth}`);
  }
});

test('timestamp texts: the pattern first, then a real point in time', () => {
  const accepted = [
    '2026-10-28T09:30', '2026-10-28T09:30:00', '2026-10-28T09:30:00.5', '2026-10-28T09:30:00.123456789Z',
    '2026-10-28T09:30Z', '2026-10-28T09:30:00+05:00', '2026-10-28T09:30:00-03:30', '2024-02-29T00:00:00Z',
    '2000-02-29T23:59:59Z', '0000-01-01T00:00Z', '9999-12-31T23:59:59.999Z',
  ];
  const refused = [
    '2026-10-28', '2026-10-28T', '2026-10-28T9:30', '2026-10-28 09:30:00Z', '2026-10-28T09:30:00+0500',
    '2026-10-28T09:30:00+05', '2026-10-28T24:00:00Z', '2026-10-28T09:60Z', '2026-10-28T09:30:60Z',
    '2026-02-30T00:00:00Z', '1900-02-29T00:00:00Z', '2023-02-29T00:00Z', '2026-13-01T00:00Z', '2026-00-10T00:00Z',
    '2026-10-28T09:30:00.Z', '2026-10-28T09:30:00,5Z', '2026-10-28T09:30:00z', '+02026-10-28T09:30:00Z',
    '2026-10-28T09:30:00+24:00', '2026-10-28T09:30:5', '2026-10-28T09:30:5Z', '2026-10-28T09:30:00+05:0', 'Wed, 28 Oct 2026 09:30:00 GMT', ['2026-10-28T09:30Z'], 1793000000000, null,
  ];
  for (const text of accepted) assert.equal(isTimestamp(text), true, text);
  for (const text of refused) assert.equal(isTimestamp(text), false, String(text));
});

test('timestamps compare as points in time, offsets included', () => {
  const cases = [
    ['2026-10-28T09:30:00Z', '2026-10-28T09:30:00Z', true],
    ['2026-10-28T09:30:00.000Z', '2026-10-28T09:30Z', true],
    ['2026-10-28T09:30:01Z', '2026-10-28T09:30:00Z', false],
    ['2026-10-28T14:30:00+05:00', '2026-10-28T09:30:00Z', true],
    ['2026-10-28T14:30:01+05:00', '2026-10-28T09:30:00Z', false],
    ['2026-10-28T00:30:00-09:00', '2026-10-28T09:30:00Z', true],
    ['2026-10-28T09:30:00.0001Z', '2026-10-28T09:30:00Z', false],
    ['2026-10-28T09:30:00.12Z', '2026-10-28T09:30:00.1200Z', true],
    ['2026-10-28T09:30:00.9Z', '2026-10-28T09:30:00.10Z', false],
    ['2026-10-29T00:00:00+14:00', '2026-10-28T10:00:00Z', true],
    ['0000-03-01T00:00Z', '0001-01-01T00:00Z', true],
  ];
  for (const [a, b, expected] of cases) assert.equal(isNotLaterThan(a, b), expected, `${a} <= ${b}`);
});

test('a timestamp without Z or offset is the booth\'s local time', (t) => {
  const saved = process.env.TZ;
  t.after(() => { if (saved === undefined) delete process.env.TZ; else process.env.TZ = saved; });
  process.env.TZ = 'Asia/Tashkent'; // UTC+05:00, no daylight saving
  assert.equal(isNotLaterThan('2026-10-28T14:30:00', '2026-10-28T09:30:00Z'), true);
  assert.equal(isNotLaterThan('2026-10-28T14:30:01', '2026-10-28T09:30:00Z'), false);
  process.env.TZ = 'UTC';
  assert.equal(isNotLaterThan('0050-01-01T00:00', '0050-01-01T00:00Z'), true, 'years below 100 are not moved to the 1900s');
  assert.equal(isNotLaterThan('0050-01-01T00:00:01', '0050-01-01T00:00Z'), false);
  assert.equal(isNotLaterThan('2026-10-28T09:30:00', '2026-10-28T09:30:00Z'), true);
  assert.equal(isNotLaterThan('2026-10-28T09:30:01', '2026-10-28T09:30:00Z'), false);
});

test('calendar days exist in the Gregorian calendar', () => {
  const cases = [
    ['2026-10-28', true], ['2000-02-29', true], ['2024-02-29', true], ['1900-02-29', false], ['2023-02-29', false],
    ['2026-02-30', false], ['2026-04-31', false], ['2026-12-31', true], ['2026-13-01', false], ['2026-00-01', false],
    ['2026-01-00', false], ['0000-01-01', true], ['9999-12-31', true], ['2026-10-28T00:00', false], ['2026-1-28', false],
    [' 2026-10-28', false], [20261028, false],
  ];
  for (const [value, expected] of cases) assert.equal(isCalendarDay(value), expected, String(value));
});
