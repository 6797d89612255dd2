// The boot's session recovery may take up to a request time-out. While it
// runs no QR code may appear; a refresh that takes over all the same keeps
// the screen.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { boot } from '../../../web/controller/core/boot.js';
import { refreshQr } from '../../../web/controller/handoff/refresh.js';
import { recoverSession } from '../../../web/controller/session/recovery.js';
import { challenge, createBooth, enrollmentRecord, memoryStorage } from '../lib/booth-harness.mjs';
import { enrolledDuringLoad } from '../lib/late-load.mjs';
import { settle } from '../lib/fake-clock.mjs';

const ACTIVATION_KEY = 'tavix-cabin-activation-v1';
const RECOVERING = { text: '正在核对未结束的听词任务', state: 'pending', badge: '正在连接' };
const RECOVERY_FAILED = { text: '旧任务暂未释放，请检查网络后重试', state: 'error', badge: '连接异常' };

function booth() {
  const storage = memoryStorage({ [ACTIVATION_KEY]: JSON.stringify(enrollmentRecord()) });
  const f = createBooth({ standIns: true, storage, hooks: { recoverSession } });
  f.cloud.byDefault('handoffs', () => ({ status: 200, body: challenge(f.clock) }));
  f.cloud.byDefault('consume', { status: 409, body: {} });
  return f;
}

const recoverFailure = { status: 503, body: { message: '云端维护中' } };

for (const outcome of ['released', 'failed']) {
  test(`refreshQr pressed while recovery runs does nothing; recovery ${outcome}`, async () => {
    const f = booth();
    const held = f.cloud.hold('recover');
    const booting = boot(f.ctx);
    await held.arrived;
    for (let i = 0; i < 3; i += 1) {
      f.el('refreshQr').click();
      await f.clock.advance(2000);
    }
    assert.equal(f.cloud.callsTo('handoffs').length, 0, 'no code before the cloud released the booth');
    assert.equal(f.cloud.callsTo('consume').length, 0);
    assert.equal(f.el('qr').textContent, '正在恢复学习舱…');
    assert.deepEqual(f.status(), RECOVERING);

    held.answer(outcome === 'released' ? { status: 200, body: { releasedCount: 1 } } : recoverFailure);
    await booting;
    if (outcome === 'released') {
      assert.equal(f.cloud.callsTo('handoffs').length, 1, "the boot's own refresh, once");
      assert.equal(f.status().state, 'ready');
    } else {
      assert.deepEqual(f.status(), RECOVERY_FAILED);
      assert.equal(f.el('qrExpiry').textContent, '云端维护中');
      assert.equal(f.el('qr').querySelector('canvas'), null, 'no live code beside the failure');
      // once recovery has ended the button works again
      f.el('refreshQr').click();
      await settle();
      assert.equal(f.cloud.callsTo('handoffs').length, 1);
      assert.equal(f.status().state, 'ready');
    }
  });
}

test('a refresh that takes over during recovery keeps the screen when recovery then ends', async () => {
  for (const answer of [recoverFailure, { status: 200, body: {} }]) {
    const f = booth();
    f.ctx.state.config = enrollmentRecord();
    const held = f.cloud.hold('recover');
    const recovering = recoverSession(f.ctx);
    await held.arrived;
    await refreshQr(f.ctx); // not the button: a refresh that runs all the same
    const shown = { status: f.status(), expiry: f.el('qrExpiry').textContent };
    assert.equal(shown.status.state, 'ready');

    held.answer(answer);
    await recovering;
    assert.deepEqual(f.status(), shown.status);
    assert.equal(f.el('qrExpiry').textContent, shown.expiry);
    assert.ok(f.el('qr').querySelector('canvas'));
  }
});

test('a refresh waiting for a claim request gives way when recovery has begun meanwhile', async () => {
  // The host's load answers late, with a record, while the enrolled code runs.
  const { f, load, booting } = await enrolledDuringLoad({ hooks: { recoverSession } });
  const consume = f.cloud.hold('consume');
  await f.clock.advance(1400);
  await consume.arrived;
  f.el('refreshQr').click(); // waits for the claim request in flight
  const recover = f.cloud.hold('recover');
  load.resolve(enrollmentRecord({ deviceId: 'from-host' }));
  await recover.arrived;

  consume.answer({ status: 409, body: {} });
  await settle();
  assert.equal(f.cloud.callsTo('handoffs').length, 1, 'only the enrolled code was asked for');
  assert.equal(f.el('qr').textContent, '正在恢复学习舱…');

  recover.answer({ status: 200, body: {} });
  await booting;
  assert.deepEqual(f.cloud.callsTo('handoffs').map((c) => c.url.split('/').at(-2)), ['enrolled-now', 'from-host']);
  assert.equal(f.status().state, 'ready');
});
