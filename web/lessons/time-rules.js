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
const timestampForm = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2})(?::(\d{2})(?:\.(\d+))?)?(?:(Z)|([+-])(\d{2}):(\d{2}))?$/;

function isLeapYear(year) {
  return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
}

function daysInMonth(year, month) {
  if (month === 2) return isLeapYear(year) ? 29 : 28;
  return [4, 6, 9, 11].includes(month) ? 30 : 31;
}

// Days from 1970-01-01 to the given proleptic Gregorian date.
function daysFromCivil(year, month, day) {
  const y = month <= 2 ? year - 1 : year;
  const era = Math.floor(y / 400);
  const yearOfEra = y - era * 400;
  const dayOfYear = Math.floor((153 * (month + (month > 2 ? -3 : 9)) + 2) / 5) + day - 1;
  const dayOfEra = yearOfEra * 365 + Math.floor(yearOfEra / 4) - Math.floor(yearOfEra / 100) + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// The point in time a timestamp text names: whole seconds since the epoch and
// the fraction's digits without trailing zeros; null when the text is no
// timestamp.
export function timestampPoint(value) {
  if (!matchesText(value, timestampStart)) return null;
  const m = timestampForm.exec(value);
  if (!m) return null;
  const [year, month, day, hour, minute] = [m[1], m[2], m[3], m[4], m[5]].map(Number);
  const second = m[6] === undefined ? 0 : Number(m[6]);
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return null;
  if (hour > 23 || minute > 59 || second > 59) return null;
  const fraction = (m[7] ?? '').replace(/0+$/, '');
  let seconds;
  if (m[8] === 'Z' || m[9] !== undefined) {
    let offsetMinutes = 0;
    if (m[9] !== undefined) {
      const offsetHours = Number(m[10]);
      const offsetRest = Number(m[11]);
      if (offsetHours > 23 || offsetRest > 59) return null;
      offsetMinutes = (m[9] === '-' ? -1 : 1) * (offsetHours * 60 + offsetRest);
    }
    seconds = daysFromCivil(year, month, day) * 86400 + hour * 3600 + (minute - offsetMinutes) * 60 + second;
  } else {
    // Local time: the engine's time zone rules decide the offset.
    const local = new Date(2000, 0, 1, 0, 0, 0, 0);
    local.setFullYear(year, month - 1, day);
    local.setHours(hour, minute, second, 0);
    const ms = local.getTime();
    if (Number.isNaN(ms)) return null;
    seconds = ms / 1000;
  }
  return { seconds, fraction };
}

export function isTimestamp(value) {
  return timestampPoint(value) !== null;
}

// Negative, zero or positive as point a lies before, at or after point b.
export function compareTimestampPoints(a, b) {
  if (a.seconds !== b.seconds) return a.seconds < b.seconds ? -1 : 1;
  if (a.fraction === b.fraction) return 0;
  // Both fractions lack trailing zeros, so digit-wise order is numeric order.
  return a.fraction < b.fraction ? -1 : 1;
}

// Both texts are timestamps and the first is not later than the second.
export function isNotLaterThan(earlier, later) {
  const a = timestampPoint(earlier);
  const b = timestampPoint(later);
  return a !== null && b !== null && compareTimestampPoints(a, b) <= 0;
}

// A calendar day: "YYYY-MM-DD" naming a day that exists. Decided as the
// lesson format defines it: the text at midnight UTC parses, and that point
// written back as its UTC date gives the same text (which catches the
// engine's roll-over of 30 February into March).
export function isCalendarDay(value) {
  if (!matchesText(value, /^\d{4}-\d{2}-\d{2}$/)) return false;
  const time = Date.parse(`${value}T00:00:00Z`);
  if (Number.isNaN(time)) return false;
  return new Date(time).toISOString().slice(0, 10) === value;
}
