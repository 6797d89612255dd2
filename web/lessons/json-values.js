// Small readers over parsed JSON values. Lesson members are own data members
// of plain JSON objects; nothing here follows the prototype chain, so a
// member named like an Object.prototype property is simply absent.

/** @typedef {{ [member: string]: unknown }} JsonObject */

/**
 * A JSON object: not null, not an array.
 * @param {unknown} value
 * @returns {value is JsonObject}
 */
export function isJsonObject(value) {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/**
 * @param {unknown} value
 * @param {string} name
 * @returns {value is JsonObject}
 */
export function hasMember(value, name) {
  return isJsonObject(value) && Object.hasOwn(value, name);
}

// The member's value, or undefined when the value is no object or lacks it.
/**
 * @param {unknown} value
 * @param {string} name
 * @returns {unknown}
 */
export function memberOf(value, name) {
  return hasMember(value, name) ? value[name] : undefined;
}

// A member is set when it is present and none of null, false, 0 and "".
// An empty object, an empty array and the text "0" are set.
/** @param {unknown} value */
export function isSet(value) {
  return value !== undefined && value !== null && value !== false && value !== 0 && value !== '';
}

/**
 * @param {unknown} value
 * @param {number} min
 * @param {number} max
 * @returns {value is unknown[]}
 */
export function isArrayOfLength(value, min, max) {
  return Array.isArray(value) && value.length >= min && value.length <= max;
}

/**
 * @param {unknown} value
 * @param {RegExp} pattern
 * @returns {value is string}
 */
export function matchesText(value, pattern) {
  // Tested on texts only: RegExp.prototype.test would turn an array ["x"]
  // into the text "x" and accept it.
  return typeof value === 'string' && pattern.test(value);
}
