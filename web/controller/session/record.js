// The page-storage marker of an open listening session. It survives a crash
// or a power loss, so that the next start knows a session was left open.
import { isJsonObject } from '../../lessons/json-values.js';
import { ACTIVE_SESSION_KEY, readStoredJson, tryRemoveStored, tryWriteStored } from '../core/page-storage.js';
/** @import { PageStorage } from '../core/context.js' */
/** @import { EnrollmentRecord, LaunchSnapshot } from '../core/state.js' */

export { ACTIVE_SESSION_KEY };

/**
 * @typedef {{ version: 1, deviceId: string, listeningSessionId: string, savedAt: string }} ActiveSessionRecord
 */

/** @param {unknown} value */
const present = (value) => value !== undefined && value !== null && String(value) !== '';

/**
 * Written at launch when both the booth and the session are named. A store
 * that refuses the write loses only the marker: recovery runs at every start.
 * @param {PageStorage | null} storage
 * @param {EnrollmentRecord | null} config
 * @param {LaunchSnapshot} snapshot
 * @param {number} now the moment of writing, epoch milliseconds
 * @returns {boolean} whether the marker was written
 */
export function writeActiveSessionRecord(storage, config, snapshot, now) {
  const deviceId = config?.deviceId;
  const sessionId = snapshot?.listeningSessionId;
  if (!present(deviceId) || !present(sessionId)) return false;
  /** @type {ActiveSessionRecord} */
  const record = {
    version: 1,
    deviceId: String(deviceId),
    listeningSessionId: String(sessionId),
    savedAt: new Date(now).toISOString(),
  };
  return tryWriteStored(storage, ACTIVE_SESSION_KEY, JSON.stringify(record));
}

/**
 * The parsed marker, or null when there is none or it is no JSON.
 * @param {PageStorage | null} storage
 * @returns {unknown}
 */
export function readActiveSessionRecord(storage) {
  return readStoredJson(storage, ACTIVE_SESSION_KEY);
}

/**
 * @param {unknown} record
 * @param {unknown} deviceId
 * @returns {record is ActiveSessionRecord}
 */
export function isValidActiveSessionRecord(record, deviceId) {
  return isJsonObject(record) &&
    record.version === 1 &&
    record.deviceId === String(deviceId) &&
    typeof record.listeningSessionId === 'string' && record.listeningSessionId.length >= 8;
}

/**
 * A store that cannot be written keeps the marker; recovery releases the
 * session anyway.
 * @param {PageStorage | null} storage
 */
export function removeActiveSessionRecord(storage) {
  tryRemoveStored(storage, ACTIVE_SESSION_KEY);
}
