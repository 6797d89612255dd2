// The value rules shared by every lesson check, each a yes/no predicate that
// takes any JSON value (a value that is not a text is simply no).
import { matchesText } from './json-values.js';

// The white-space code points a bounded text may neither begin nor end with.
// Spelled out rather than taken from \s: the list is fixed by the lesson
// format, while \s follows the engine's Unicode version. (All of them lie in
// the Basic Multilingual Plane, so one UTF-16 code unit is one code point.)
/** @param {number} code */
function isEdgeWhiteSpace(code) {
  return (code >= 0x09 && code <= 0x0d) || code === 0x20 || code === 0xa0 || code === 0x1680
    || (code >= 0x2000 && code <= 0x200a) || code === 0x2028 || code === 0x2029 || code === 0x202f
    || code === 0x205f || code === 0x3000 || code === 0xfeff;
}
// Control code points never allowed inside (tab, line feed and carriage
// return are; U+007F to U+009F are too).
// eslint-disable-next-line no-control-regex -- matching control characters is this rule's purpose
const forbiddenControl = /[\u0000-\u0008\u000B\u000C\u000E-\u001F]/;

// Non-empty, at most `limit` UTF-16 code units (a JavaScript string's length
// counts exactly those), no white space at either end, no forbidden control.
/**
 * @param {unknown} value
 * @param {number} [limit]
 * @returns {value is string}
 */
export function isBoundedText(value, limit = 1024) {
  return typeof value === 'string'
    && value.length > 0
    && value.length <= limit
    && !isEdgeWhiteSpace(value.charCodeAt(0))
    && !isEdgeWhiteSpace(value.charCodeAt(value.length - 1))
    && !forbiddenControl.test(value);
}

/**
 * @param {unknown} value
 * @returns {value is string}
 */
export function isSha256Hex(value) {
  return matchesText(value, /^[a-f0-9]{64}$/);
}

/**
 * @param {unknown} value
 * @returns {value is string}
 */
export function isSafeIdentifier(value) {
  return matchesText(value, /^[a-zA-Z0-9][a-zA-Z0-9._-]{0,159}$/) && !value.includes('..');
}

// Han by the Unicode Script property (not Script_Extensions), as the engine's
// regular expressions know it.
const hanCharacter = /\p{Script=Han}/u;

/**
 * @param {unknown} value
 * @returns {value is string}
 */
export function containsHanCharacter(value) {
  return matchesText(value, hanCharacter);
}
