import { test } from 'node:test';
import assert from 'node:assert/strict';
import { installationId } from '../../../web/controller/core/installation-id.js';
import { randomUuid } from '../../../web/controller/core/random-uuid.js';
import { fakeBridge, memoryStorage } from '../lib/booth-harness.mjs';

const KEY = 'tavix-cabin-installation-v1';
const FRESH = '3f1c2b7a-9d4e-4c1a-8b2f-6e5d4c3b2a19';

const rows = [
  { mode: 'browser', stored: 'abc', expect: FRESH, kept: FRESH },
  { mode: 'browser', stored: null, expect: FRESH, kept: FRESH },
  { mode: 'browser', stored: 'booth.01:A_b-c', expect: 'booth.01:A_b-c', kept: 'booth.01:A_b-c' },
  { mode: 'browser', stored: 'has space 123', expect: FRESH, kept: FRESH },
  { mode: 'browser', stored: 'x'.repeat(121), expect: FRESH, kept: FRESH },
  { mode: 'hosted', stored: 'short77', legacy: null },
  { mode: 'hosted', stored: null, legacy: null },
  { mode: 'hosted', stored: 'legacy-id-0001', legacy: 'legacy-id-0001' },
  { mode: 'hosted', stored: 'x'.repeat(120), legacy: 'x'.repeat(120) },
];

for (const row of rows) {
  test(`${row.mode} mode, stored ${JSON.stringify(row.stored)}`, async () => {
    const storage = memoryStorage(row.stored === null ? {} : { [KEY]: row.stored });
    const bridge = row.mode === 'hosted' ? fakeBridge({ get_or_create_cabin_installation_id: 'host-chosen-id' }) : undefined;
    const ctx = { storage, host: () => bridge, randomUUID: () => FRESH };
    const id = await installationId(ctx);
    if (row.mode === 'browser') {
      assert.equal(id, row.expect);
      assert.equal(storage.getItem(KEY), row.kept);
    } else {
      assert.deepEqual(bridge.calls, [{ command: 'get_or_create_cabin_installation_id', args: { legacyInstallationId: row.legacy } }]);
      assert.equal(id, 'host-chosen-id');
      assert.equal(storage.getItem(KEY), 'host-chosen-id');
    }
  });
}

test('random ids are version-4 UUIDs, also without randomUUID', () => {
  const form = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;
  assert.match(randomUuid(globalThis.crypto), form);
  const onlyRandomValues = { getRandomValues: (bytes) => globalThis.crypto.getRandomValues(bytes) };
  for (let i = 0; i < 50; i += 1) assert.match(randomUuid(onlyRandomValues), form);
});
