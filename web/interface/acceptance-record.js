// The device acceptance record: seven results and the time of the last save,
// kept in page storage as compact JSON with its members in a fixed order.

import { ACCEPTANCE_KEY } from '../controller/page-storage.js';

export { ACCEPTANCE_KEY };
export const RESULT_VALUES = ['pass', 'fail', 'unknown'];
export const RESULT_MEMBERS = [
  'leftChannel', 'rightChannel', 'calmSample', 'twoRoundsContinuous',
  'roundTwoMusic', 'actualRunCompleted', 'automaticSync',
];

export function defaultAcceptanceRecord() {
  const record = {};
  for (const name of RESULT_MEMBERS) record[name] = 'unknown';
  record.updatedAt = null;
  return record;
}

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

// Any parsed value → a well-formed record: unknown words read as "unknown",
// foreign members are dropped, a non-object gives the default record.
export function normaliseAcceptanceRecord(value) {
  const record = defaultAcceptanceRecord();
  if (!isRecord(value)) return record;
  for (const name of RESULT_MEMBERS) {
    if (RESULT_VALUES.includes(value[name])) record[name] = value[name];
  }
  if (typeof value.updatedAt === 'string') record.updatedAt = value.updatedAt;
  return record;
}

export function loadAcceptanceRecord(storage) {
  try {
    const text = storage.getItem(ACCEPTANCE_KEY);
    return normaliseAcceptanceRecord(JSON.parse(text ?? 'null'));
  } catch {
    return defaultAcceptanceRecord();
  }
}

// Stamps the record (in place) with `now`, epoch milliseconds, and stores it.
// A store that refuses the write leaves the results in memory; they still go
// out with the next sync.
export function storeAcceptanceRecord(storage, record, now) {
  record.updatedAt = new Date(now).toISOString();
  const ordered = normaliseAcceptanceRecord(record);
  try {
    storage.setItem(ACCEPTANCE_KEY, JSON.stringify(ordered));
    return true;
  } catch {
    return false;
  }
}
