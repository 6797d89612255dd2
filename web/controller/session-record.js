// The page-storage marker of an open listening session. It survives a crash
// or a power loss, so that the next start knows a session was left open.

import { ACTIVE_LISTENING_KEY as ACTIVE_SESSION_KEY } from './page-storage.js';

export { ACTIVE_SESSION_KEY };

const present = (value) => value !== undefined && value !== null && String(value) !== '';

// Written at launch when both the booth and the session are named. A store
// that refuses the write loses only the marker: recovery runs at every start.
// `now` is the moment of writing in epoch milliseconds.
export function writeActiveSessionRecord(storage, config, snapshot, now) {
  const deviceId = config?.deviceId;
  const sessionId = snapshot?.listeningSessionId;
  if (!present(deviceId) || !present(sessionId)) return false;
  const record = {
    version: 1,
    deviceId: String(deviceId),
    listeningSessionId: String(sessionId),
    savedAt: new Date(now).toISOString(),
  };
  try {
    storage.setItem(ACTIVE_SESSION_KEY, JSON.stringify(record));
    return true;
  } catch {
    return false;
  }
}

export function readActiveSessionRecord(storage) {
  try {
    const text = storage.getItem(ACTIVE_SESSION_KEY);
    return text === null || text === undefined ? null : JSON.parse(text);
  } catch {
    return null;
  }
}

export function isValidActiveSessionRecord(record, deviceId) {
  return record !== null && typeof record === 'object' &&
    record.version === 1 &&
    record.deviceId === String(deviceId) &&
    typeof record.listeningSessionId === 'string' && record.listeningSessionId.length >= 8;
}

export function removeActiveSessionRecord(storage) {
  try {
    storage.removeItem(ACTIVE_SESSION_KEY);
  } catch {
    // a store that cannot be written keeps the marker; recovery releases the session anyway
  }
}
