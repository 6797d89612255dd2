// Canonical JSON text of a parsed JSON value: object members sorted by name
// (code unit order), arrays in their order, texts and numbers as JSON writes
// them (so 0 and -0 both read "0"). Two values are equal as teaching content
// exactly when their canonical texts are equal; an absent value (undefined)
// has no canonical text and equals only another absent value.
/** @import { JsonObject } from './json-values.js' */
//
// The writer walks the value with its own stack rather than recursing, so a
// value nested deeper than the call stack allows is written all the same.
/**
 * @param {unknown} value
 * @returns {string | undefined}
 */
export function canonicalJson(value) {
  if (value === undefined) return undefined;
  if (typeof value !== 'object' || value === null) return JSON.stringify(value);
  let out = '';
  /** @type {{ container: unknown[] | JsonObject, names: string[] | null, index: number, written: number }[]} */
  const stack = [];
  /** @param {object} container */
  const open = (container) => {
    if (Array.isArray(container)) {
      out += '[';
      stack.push({ container, names: null, index: 0, written: 0 });
    } else {
      out += '{';
      stack.push({ container: /** @type {JsonObject} */ (container), names: Object.keys(container).sort(), index: 0, written: 0 });
    }
  };
  open(value);
  while (stack.length > 0) {
    const frame = stack[stack.length - 1];
    const { container, names } = frame;
    if (frame.index === (names ? names.length : /** @type {unknown[]} */ (container).length)) {
      out += names ? '}' : ']';
      stack.pop();
      continue;
    }
    const index = frame.index++;
    const item = names ? /** @type {JsonObject} */ (container)[names[index]] : /** @type {unknown[]} */ (container)[index];
    // Like JSON.stringify: a member without a JSON value is left out, an
    // array element without one is written null.
    if (names && item === undefined) continue;
    if (frame.written++ > 0) out += ',';
    if (names) out += `${JSON.stringify(names[index])}:`;
    if (typeof item === 'object' && item !== null) open(item);
    else out += item === undefined ? 'null' : JSON.stringify(item);
  }
  return out;
}

// Equality of two JSON values as the lesson rules define it: same type and
// value, objects regardless of member order, absent equal only to absent.
/**
 * @param {unknown} a
 * @param {unknown} b
 */
export function sameJsonValue(a, b) {
  if (a === b) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  return canonicalJson(a) === canonicalJson(b);
}
