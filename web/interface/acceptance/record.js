// The device acceptance record: seven results and the time of the last save,
// kept in page storage as compact JSON with its members in a fixed order.
import { ACCEPTANCE_KEY, readStoredJson, tryWriteStored } from '../../controller/core/page-storage.js';
import { isJsonObject } from '../../lessons/json-values.js';
/** @import { PageStorage } from '../../controller/core/context.js' */
/** @import { AcceptanceRecord, ResultValue } from '../../controller/core/state.js' */

export { ACCEPTANCE_KEY };
/** @type {ResultValue[]} */
export const RESULT_VALUES = ['pass', 'fail', 'unknown'];
/** @typedef {Exclude<keyof AcceptanceRecord, 'updatedAt'>} ResultMember */

/** @type {ResultMember[]} */
export const RESULT_MEMBERS = [
  'leftChannel', 'rightChannel', 'calmSample', 'twoRoundsContinuous',
  'roundTwoMusic', 'actualRunCompleted', 'automaticSync',
];

/**
 * @param {unknown} name
 * @returns {name is ResultMember}
 */
export const isResultMember = (name) => RESULT_MEMBERS.includes(/** @type {ResultMember} */ (name));

/**
 * @param {unknown} value
 * @returns {value is ResultValue}
 */
export const isResultValue = (value) => RESULT_VALUES.includes(/** @type {ResultValue} */ (value));

/** @returns {AcceptanceRecord} */
export function defaultAcceptanceRecord() {
  /** @type {Partial<AcceptanceRecord>} */
  const record = {};
  for (const name of RESULT_MEMBERS) record[name] = 'unknown';
  record.updatedAt = null;
  return /** @type {AcceptanceRecord} */ (record);
}

/**
 * Any parsed value → a well-formed record: unknown words read as "unknown",
 * foreign members are dropped, a non-object gives the default record.
 * @param {unknown} value
 * @returns {AcceptanceRecord}
 */
export function normaliseAcceptanceRecord(value) {
  const record = defaultAcceptanceRecord();
  if (!isJsonObject(value)) return record;
  for (const name of RESULT_MEMBERS) {
    const result = value[name];
    if (isResultValue(result)) record[name] = result;
  }
  if (typeof value.updatedAt === 'string') record.updatedAt = value.updatedAt;
  return record;
}

/**
 * Absent, unreadable or unparsable text gives the default record.
 * @param {PageStorage | null} storage
 */
export function loadAcceptanceRecord(storage) {
  return normaliseAcceptanceRecord(readStoredJson(storage, ACCEPTANCE_KEY));
}

/**
 * Stamps the record (in place) with `now`, epoch milliseconds, and stores it.
 * A store that refuses the write leaves the results in memory; they still go
 * out with the next sync.
 * @param {PageStorage | null} storage
 * @param {AcceptanceRecord} record
 * @param {number} now
 * @returns {boolean} whether the record was written
 */
export function storeAcceptanceRecord(storage, record, now) {
  record.updatedAt = new Date(now).toISOString();
  return tryWriteStored(storage, ACCEPTANCE_KEY, JSON.stringify(normaliseAcceptanceRecord(record)));
}
