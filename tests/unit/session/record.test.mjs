import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  ACTIVE_SESSION_KEY, writeActiveSessionRecord, readActiveSessionRecord, isValidActiveSessionRecord,
} from '../../../web/controller/session/record.js';

const memoryStorage = () => {
  const map = new Map();
  return {
    map,
    getItem: (k) => (map.has(k) ? map.get(k) : null),
    setItem: (k, v) => map.set(k, String(v)),
    removeItem: (k) => map.delete(k),
  };
};

test('the active-session record is written only when booth and session are named', () => {
  const storage = memoryStorage();
  const at = Date.UTC(2025, 0, 31, 8, 15, 30);
  assert.equal(writeActiveSessionRecord(storage, { deviceId: 42 }, { listeningSessionId: 'LS-12345' }, at), true);
  assert.equal(storage.getItem(ACTIVE_SESSION_KEY),
    '{"version":1,"deviceId":"42","listeningSessionId":"LS-12345","savedAt":"2025-01-31T08:15:30.000Z"}');

  for (const [config, snapshot] of [
    [{ deviceId: '' }, { listeningSessionId: 'LS-12345' }],
    [{ deviceId: 'D1' }, { listeningSessionId: null }],
    [null, { listeningSessionId: 'LS-12345' }],
  ]) {
    const empty = memoryStorage();
    assert.equal(writeActiveSessionRecord(empty, config, snapshot, at), false);
    assert.equal(empty.map.size, 0);
  }
});

test('a stored record is valid only for this booth and a real session id', () => {
  const valid = { version: 1, deviceId: 'D1', listeningSessionId: '12345678', savedAt: 'x' };
  const cases = [
    [valid, 'D1', true],
    [valid, 'D2', false],
    [{ ...valid, deviceId: 7 }, 7, false],
    [{ ...valid, deviceId: '7' }, 7, true],
    [{ ...valid, version: '1' }, 'D1', false],
    [{ ...valid, listeningSessionId: '1234567' }, 'D1', false],
    [{ ...valid, listeningSessionId: 12345678 }, 'D1', false],
    [null, 'D1', false],
    [5, 'D1', false],
  ];
  for (const [record, deviceId, expected] of cases) {
    assert.equal(isValidActiveSessionRecord(record, deviceId), expected, JSON.stringify([record, deviceId]));
  }
});

test('unparsable or unreadable text reads as no record', () => {
  const storage = memoryStorage();
  storage.setItem(ACTIVE_SESSION_KEY, '{broken');
  assert.equal(readActiveSessionRecord(storage), null);
  assert.equal(readActiveSessionRecord({ getItem() { throw new Error('denied'); } }), null);
});
