// Timestamp texts and calendar days of retraining lessons.
//
// A timestamp is the date, T, hours and minutes, optionally seconds and a
// decimal fraction, then optionally Z or an offset +HH:MM / -HH:MM; without Z
// or offset it is the booth's local time. It is read here by hand rather than
// with Date.parse: Date.parse quietly rolls 30 February over into March,
// accepts other spellings, and cuts fractions to milliseconds, which would
// make two different points in time compare equal.
import { matchesText } from './json-values.js';

const timestampStart = /^\d{4}-\d{2}-\d{2}T/;

/** @param {number} year */
function isLeapYear(year) {
  return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
}

/**
 * @param {number} year
 * @param {number} month
 */
function daysInMonth(year, month) {
  if (month === 2) return isLeapYear(year) ? 29 : 28;
  return month === 4 || month === 6 || month === 9 || month === 11 ? 30 : 31;
}

// Days from 1970-01-01 to the given proleptic Gregorian date.
/**
 * @param {number} year
 * @param {number} month
 * @param {number} day
 */
function daysFromCivil(year, month, day) {
  const y = month <= 2 ? year - 1 : year;
  const era = Math.floor(y / 400);
  const yearOfEra = y - era * 400;
  const dayOfYear = Math.floor((153 * (month + (month > 2 ? -3 : 9)) + 2) / 5) + day - 1;
  const dayOfEra = yearOfEra * 365 + Math.floor(yearOfEra / 4) - Math.floor(yearOfEra / 100) + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// The value of `count` ASCII digits at `at`, or -1 when one is no digit.
// Read by hand: a launch can carry ten thousand timestamps, and this costs
// no allocation per text.
/**
 * @param {string} text
 * @param {number} at
 * @param {number} count
 */
function digitsAt(text, at, count) {
  let value = 0;
  for (let i = at; i < at + count; i++) {
    const c = text.charCodeAt(i) - 48; // NaN past the end of the text
    if (!(c >= 0 && c <= 9)) return -1;
    value = value * 10 + c;
  }
  return value;
}

// The point in time a timestamp text names, as whole milliseconds since the
// epoch plus any further fraction digits (without trailing zeros, so that
// digit-wise order is numeric order); null when the text is no timestamp.
/** @typedef {{ ms: number, rest: string }} TimestampPoint */

/**
 * @param {unknown} value
 * @returns {TimestampPoint | null}
 */
export function timestampPoint(value) {
  if (typeof value !== 'string' || !timestampStart.test(value)) return null;
  const length = value.length;
  if (length < 16 || value.charCodeAt(13) !== 58 /* : */) return null;
  const year = digitsAt(value, 0, 4);
  const month = digitsAt(value, 5, 2);
  const day = digitsAt(value, 8, 2);
  const hour = digitsAt(value, 11, 2);
  const minute = digitsAt(value, 14, 2);
  if (hour < 0 || minute < 0) return null;
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59) return null;
  let at = 16;
  let second = 0;
  let milliseconds = 0;
  let rest = '';
  if (at < length && value.charCodeAt(at) === 58 /* : */) {
    second = digitsAt(value, at + 1, 2);
    if (second < 0 || second > 59 || at + 3 > length) return null;
    at += 3;
    if (at < length && value.charCodeAt(at) === 46 /* . */) {
      const first = at + 1;
      at = first;
      while (at < length && value.charCodeAt(at) >= 48 && value.charCodeAt(at) <= 57) at++;
      if (at === first) return null;
      for (let i = first; i < first + 3; i++) milliseconds = milliseconds * 10 + (i < at ? value.charCodeAt(i) - 48 : 0);
      if (at > first + 3) rest = value.slice(first + 3, at).replace(/0+$/, '');
    }
  }
  let offsetMinutes = null;
  if (at < length) {
    const sign = value.charCodeAt(at);
    if (sign === 90 /* Z */ && at + 1 === length) {
      offsetMinutes = 0;
    } else if ((sign === 43 /* + */ || sign === 45 /* - */) && at + 6 === length && value.charCodeAt(at + 3) === 58) {
      const offsetHours = digitsAt(value, at + 1, 2);
      const offsetRest = digitsAt(value, at + 4, 2);
      if (offsetHours < 0 || offsetRest < 0 || offsetHours > 23 || offsetRest > 59) return null;
      offsetMinutes = (sign === 45 ? -1 : 1) * (offsetHours * 60 + offsetRest);
    } else {
      return null;
    }
  }
  let ms;
  if (offsetMinutes !== null) {
    ms = ((daysFromCivil(year, month, day) * 1440 + hour * 60 + minute - offsetMinutes) * 60 + second) * 1000 + milliseconds;
  } else {
    // Local time: the engine's time zone rules decide the offset.
    const local = new Date(2000, 0, 1, 0, 0, 0, 0);
    local.setFullYear(year, month - 1, day);
    local.setHours(hour, minute, second, milliseconds);
    ms = local.getTime();
    if (Number.isNaN(ms)) return null;
  }
  return { ms, rest };
}

/** @param {unknown} value */
export function isTimestamp(value) {
  return timestampPoint(value) !== null;
}

// Negative, zero or positive as point a lies before, at or after point b.
/**
 * @param {TimestampPoint} a
 * @param {TimestampPoint} b
 */
export function compareTimestampPoints(a, b) {
  if (a.ms !== b.ms) return a.ms < b.ms ? -1 : 1;
  if (a.rest === b.rest) return 0;
  return a.rest < b.rest ? -1 : 1;
}

// Both texts are timestamps and the first is not later than the second.
/**
 * @param {unknown} earlier
 * @param {unknown} later
 */
export function isNotLaterThan(earlier, later) {
  const a = timestampPoint(earlier);
  const b = timestampPoint(later);
  return a !== null && b !== null && compareTimestampPoints(a, b) <= 0;
}

// A calendar day: "YYYY-MM-DD" naming a day that exists. Decided as the
// lesson format defines it: the text at midnight UTC parses, and that point
// written back as its UTC date gives the same text (which catches the
// engine's roll-over of 30 February into March).
/** @param {unknown} value */
export function isCalendarDay(value) {
  if (!matchesText(value, /^\d{4}-\d{2}-\d{2}$/)) return false;
  const time = Date.parse(`${value}T00:00:00Z`);
  if (Number.isNaN(time)) return false;
  return new Date(time).toISOString().slice(0, 10) === value;
}
