import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createBooth } from './booth-harness.mjs';
import { recoverSession } from '../../../web/controller/session-recovery.js';

const ACTIVE = 'tavix-cabin-active-listening-v1';
const record = (changes = {}) => JSON.stringify({
  version: 1, deviceId: 'CAB-01', listeningSessionId: 'LS-0001-aaaa', savedAt: '2025-01-31T07:00:00.000Z', ...changes,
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
    const booth = createBooth({ stored: stored === null ? {} : { [ACTIVE]: stored } });
    booth.cloud.on(/\/recover$/, () => ({ body: {} }));
    const recovered = recoverSession(booth.ctx);
    assert.equal(booth.visibleScreen(), 'waiting', name);
    assert.equal(booth.$('connectionStatus').textContent, '正在核对未结束的听词任务', name);
    assert.equal(booth.$('qr').textContent, '正在恢复学习舱…', name);
    assert.equal(booth.$('qrExpiry').textContent, '请稍候', name);
    assert.equal(await recovered, true, name);
    assert.deepEqual(booth.cloud.requests.map((r) => [r.path, r.text]),
      [['/devices/CAB-01/listening-sessions/recover', undefined]], name);
    assert.equal(booth.window.localStorage.getItem(ACTIVE), null, name);
  }
});

test('failed recovery: error status, the failure under the QR area, a valid marker kept', async () => {
  const cases = [
    [record(), record()],
    [record({ listeningSessionId: 'LS-01' }), null],
  ];
  for (const [stored, kept] of cases) {
    const booth = createBooth({ stored: { [ACTIVE]: stored } });
    booth.cloud.on(/\/recover$/, () => ({ status: 204 }));
    assert.equal(await recoverSession(booth.ctx), false);
    assert.equal(booth.$('connectionStatus').textContent, '旧任务暂未释放，请检查网络后重试');
    assert.equal(booth.$('connectionStatus').dataset.state, 'error');
    assert.equal(booth.$('qrExpiry').textContent, '云端响应不完整，操作结果尚未确认，请稍后重试');
    assert.equal(booth.window.localStorage.getItem(ACTIVE), kept);
  }
});
