// The host's load answers only after the operator has already enrolled and a
// QR code is running. The boot then shows its own decision, and whatever the
// QR code had running must not go on without a record.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { challenge, CLOUD, enrollmentRecord } from '../lib/booth-harness.mjs';
import { enrolledDuringLoad, UNCLAIMED } from '../lib/late-load.mjs';
import { settle } from '../lib/fake-clock.mjs';

const requestCount = (f) => f.cloud.calls.length;

// Long enough for the code to expire several times and for many poll retries.
async function nothingRunsOn(f, expected) {
  assert.equal(f.ctx.state.config, null);
  assert.deepEqual(f.clock.pending(), [], 'no timer is left running');
  const requests = requestCount(f);
  f.document.activeElement?.blur(); // the operator is elsewhere; nothing may pull the focus back
  const focused = f.document.activeElement;
  await f.clock.advance(120_000);
  assert.equal(requestCount(f), requests, 'no request without a record');
  assert.deepEqual(f.status(), expected.status);
  assert.equal(f.el('activationStatus').textContent, expected.activationStatus);
  assert.equal(f.document.activeElement, focused);
}

const NOT_ENROLLED = {
  status: { text: '等待首次激活', state: 'pending', badge: '正在连接' },
  activationStatus: '请向总部或机构管理员取得本机的一次性激活码',
};

test('the boot finds no record while a QR code runs: enrollment screen, countdown and poll stopped', async () => {
  const { f, load, booting } = await enrolledDuringLoad();
  assert.equal(f.status().state, 'ready');
  await f.clock.advance(5000);
  assert.ok(f.cloud.callsTo('consume').length >= 3);

  load.resolve(null);
  await booting;
  assert.deepEqual(f.visibleScreens(), ['activation']);
  await nothingRunsOn(f, NOT_ENROLLED);
});

test('a consume request in flight when the boot decides: its answer schedules nothing', async () => {
  for (const answer of [UNCLAIMED, { status: 502, body: { message: '网关错误' } }, new TypeError('fetch failed')]) {
    const { f, load, booting } = await enrolledDuringLoad();
    const held = f.cloud.hold('consume');
    await f.clock.advance(1400);
    await held.arrived;

    load.resolve(null);
    await booting;
    held.answer(answer);
    await settle();
    await nothingRunsOn(f, NOT_ENROLLED);
  }
});

test('a handoff request in flight when the boot decides: its code is never shown', async () => {
  const { f, load, booting } = await enrolledDuringLoad();
  const held = f.cloud.hold('handoffs');
  await f.clock.advance(30_000); // the code expires and a new one is asked for
  await held.arrived;

  load.resolve(null);
  await booting;
  held.answer({ status: 200, body: challenge(f.clock, { handoffId: 'late', qrPayload: 'ZQ1:late' }) });
  await settle();
  assert.equal(f.el('qr').querySelector('canvas'), null);
  assert.equal(f.ctx.state.busy, false, 'the refresh ended; the next press works again');
  await nothingRunsOn(f, NOT_ENROLLED);
});

test('the late load fails: the faulty-record screen, nothing left running', async () => {
  const { f, load, booting } = await enrolledDuringLoad();
  await f.clock.advance(2000);
  load.reject('学习舱激活信息无法恢复：/x/cabin-activation-v1.json：内容已损坏');
  await booting;
  await nothingRunsOn(f, {
    status: { text: '激活信息异常', state: 'error', badge: '连接异常' },
    activationStatus: '学习舱激活信息无法恢复：/x/cabin-activation-v1.json：内容已损坏。请在设备中心重新生成激活码',
  });
});

test("an enrollment that fails after the boot's decision leaves the boot's record and code alone", async () => {
  const { f, load, booting, redeem } = await enrolledDuringLoad({ holdRedeem: true });
  await redeem.arrived;
  load.resolve(enrollmentRecord({ deviceId: 'from-host' }));
  await booting;
  assert.equal(f.status().state, 'ready', "the boot's own QR code is shown");
  assert.ok(f.ctx.state.expiryTimer);

  const shown = f.el('qr').innerHTML;
  redeem.answer({ status: 400, body: { message: '激活码已使用' } });
  await settle();
  assert.deepEqual(f.visibleScreens(), ['waiting']);
  assert.equal(f.ctx.state.config.deviceId, 'from-host');
  assert.equal(f.el('qr').innerHTML, shown);
  assert.equal(f.status().state, 'ready');
  assert.ok(f.ctx.state.expiryTimer, "the boot's countdown runs on");
});

test('the late load brings another record: the earlier code stops, the boot shows its own', async () => {
  const { f, load, booting } = await enrolledDuringLoad();
  const held = f.cloud.hold('consume');
  await f.clock.advance(1400);
  await held.arrived;

  load.resolve(enrollmentRecord({ deviceId: 'from-host' }));
  await settle();
  held.answer({ status: 200, body: { listeningSessionId: 'claimed-for-the-old-record' } });
  await booting;
  assert.deepEqual(f.launches, [], 'a claim of the replaced code does not start a session');
  const handoffs = f.cloud.callsTo('handoffs').map((c) => c.url);
  assert.equal(handoffs.at(-1), `${CLOUD}/api/v1/devices/from-host/handoffs`);
  assert.equal(f.status().text, '东校区 · 一号舱已连接');
  // one countdown and one poll retry, both of the boot's code
  assert.deepEqual(f.clock.pending().map((t) => t.every).sort(), [0, 1000]);
  assert.ok(f.cloud.callsTo('consume').at(-1).url.includes('/devices/from-host/'));
});
