import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createBooth } from '../lib/booth-harness.mjs';
import { recoverSession } from '../../../web/controller/session/recovery.js';

const ACTIVE = 'tavix-cabin-active-listening-v1';
const record = (changes = {}) => JSON.stringify({
  version: 1, deviceId: 'cabin-0001', listeningSessionId: 'LS-0001-aaaa', savedAt: '2025-01-31T07:00:00.000Z', ...changes,
});

test('recovery asks the cloud to release the booth and removes the marker', async () => {
  const cases = [
    ['valid marker', record()],
    ['short session id', record({ listeningSessionId: 'LS-01' })],
    ['another booth', record({ deviceId: 'CAB-02' })],
    ['no marker', null],
    ['unparsable marker', '{'],
  ];
  for (const [name, stored] of cases) {
    const booth = createBooth({ enrolled: true, stored: stored === null ? {} : { [ACTIVE]: stored } });
    booth.cloud.byDefault('recover', () => ({ body: {} }));
    const recovered = recoverSession(booth.ctx);
    assert.deepEqual(booth.visibleScreens(), ['waiting'], name);
    assert.equal(booth.el('connectionStatus').textContent, '正在核对未结束的听词任务', name);
    assert.equal(booth.el('qr').textContent, '正在恢复学习舱…', name);
    assert.equal(booth.el('qrExpiry').textContent, '请稍候', name);
    assert.equal(await recovered, true, name);
    assert.deepEqual(booth.cloud.calls.map((r) => [r.path, r.text]),
      [['/devices/cabin-0001/listening-sessions/recover', undefined]], name);
    assert.equal(booth.storage.getItem(ACTIVE), null, name);
  }
});

test('failed recovery: error status, the failure under the QR area, a valid marker kept', async () => {
  const cases = [
    [record(), record()],
    [record({ listeningSessionId: 'LS-01' }), null],
  ];
  for (const [stored, kept] of cases) {
    const booth = createBooth({ enrolled: true, stored: { [ACTIVE]: stored } });
    booth.cloud.byDefault('recover', () => ({ status: 204 }));
    assert.equal(await recoverSession(booth.ctx), false);
    assert.equal(booth.el('connectionStatus').textContent, '旧任务暂未释放，请检查网络后重试');
    assert.equal(booth.el('connectionStatus').dataset.state, 'error');
    assert.equal(booth.el('qrExpiry').textContent, '云端响应不完整，操作结果尚未确认，请稍后重试');
    assert.equal(booth.storage.getItem(ACTIVE), kept);
  }
});
