import { beginOperation } from '../../../web/controller/core/phase.js';
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { refreshQr } from '../../../web/controller/handoff/refresh.js';
import { challenge, createBooth, enrollmentRecord } from '../lib/booth-harness.mjs';
import { settle } from '../lib/fake-clock.mjs';

const UNCLAIMED = { status: 409, body: { message: '尚未领取' } };
const SNAPSHOT = { listeningSessionId: 'session-0001', assignmentId: 'assignment-1' };

function enrolled(record = enrollmentRecord()) {
  const f = createBooth({ standIns: true });
  f.ctx.state.config = record;
  return f;
}

const expiryText = (f) => f.el('qrExpiry').textContent;

describe('QR refresh', () => {
  test('not enrolled: the enrollment screen asks for the code', async () => {
    const f = createBooth({ standIns: true });
    await refreshQr(f.ctx);
    assert.deepEqual(f.visibleScreens(), ['activation']);
    assert.deepEqual(f.status(), { text: '本机尚未激活', state: 'error', badge: '连接异常' });
    assert.equal(f.el('activationStatus').textContent, '请先输入设备中心生成的一次性激活码');
    assert.equal(f.document.activeElement, f.el('cabinActivationCode'));
    assert.equal(f.cloud.calls.length, 0);
    assert.equal(f.ctx.state.generation, 0);
  });

  test('while the request runs the screen says so', async () => {
    const f = enrolled();
    const held = f.cloud.hold('handoffs');
    const refreshing = refreshQr(f.ctx);
    await held.arrived;
    assert.deepEqual(f.visibleScreens(), ['waiting']);
    assert.equal(f.el('qr').textContent, '正在生成二维码…');
    assert.deepEqual(f.status(), { text: '正在连接云端', state: 'pending', badge: '正在连接' });
    assert.equal(expiryText(f), '请稍候');
    assert.equal(f.el('refreshQr').disabled, true);
    assert.equal(f.ctx.state.busy, true);
    held.answer({ status: 200, body: challenge(f.clock) });
    await refreshing;
    assert.equal(f.el('refreshQr').disabled, false);
    assert.equal(f.ctx.state.busy, false);
  });

  test('a shown code: image, ready status, countdown and an immediate claim poll', async () => {
    const f = enrolled();
    const answer = challenge(f.clock, { secondsAhead: 95.2 });
    f.cloud.reply('handoffs', { status: 200, body: answer });
    f.cloud.byDefault('consume', UNCLAIMED);
    await refreshQr(f.ctx);

    const image = f.el('qr').firstElementChild;
    assert.equal(f.el('qr').children.length, 1);
    assert.equal(image.dataset.payload, 'ZQ1:abc_DEF-123');
    assert.equal(image.getAttribute('role'), 'img');
    assert.equal(image.getAttribute('aria-label'), '请用Tavix APP 扫描此二维码');
    assert.deepEqual(f.ctx.state.challenge, answer);
    assert.equal(f.ctx.state.platformConnected, true);
    assert.deepEqual(f.status(), { text: '东校区 · 一号舱已连接', state: 'ready', badge: '已连接' });
    assert.equal(expiryText(f), '二维码 96 秒后自动刷新');
    assert.equal(f.ctx.state.generation, 1);
    assert.deepEqual(f.hookCalls, ['refreshAcceptanceView', 'scheduleAcceptanceSync']);
    assert.equal(f.cloud.callsTo('consume')[0].url, 'https://stale.example/api/v1/devices/cabin-0001/handoffs/handoff-1/consume');

    await f.clock.advance(1000);
    assert.equal(expiryText(f), '二维码 95 秒后自动刷新');
  });

  test('without campus and booth names the ready status uses the generic ones', async () => {
    const f = enrolled(enrollmentRecord({ campusName: '', deviceLabel: undefined }));
    f.cloud.reply('handoffs', { status: 200, body: challenge(f.clock) });
    f.cloud.byDefault('consume', UNCLAIMED);
    await refreshQr(f.ctx);
    assert.equal(f.status().text, '所属校区 · 学习舱已连接');
  });

  test('path segments are encoded', async () => {
    const f = enrolled(enrollmentRecord({ deviceId: 'cab 1/2' }));
    f.cloud.reply('handoffs', { status: 200, body: challenge(f.clock, { handoffId: 'h/1 2' }) });
    f.cloud.byDefault('consume', UNCLAIMED);
    await refreshQr(f.ctx);
    assert.equal(f.cloud.callsTo('handoffs')[0].url, 'https://stale.example/api/v1/devices/cab%201%2F2/handoffs');
    assert.equal(f.cloud.callsTo('consume')[0].url, 'https://stale.example/api/v1/devices/cab%201%2F2/handoffs/h%2F1%202/consume');
  });

  const refusedChallenges = [
    ['a payload with nothing after the prefix', { qrPayload: 'ZQ1:' }],
    ['a lower-case prefix', { qrPayload: 'zq1:abc' }],
    ['"=" in the payload', { qrPayload: 'ZQ1:abc=' }],
    ['"+" in the payload', { qrPayload: 'ZQ1:a+b' }],
    ['"/" in the payload', { qrPayload: 'ZQ1:a/b' }],
    ['an empty handoff id', { handoffId: '' }],
    ['a numeric handoff id', { handoffId: 7 }],
    ['an expiry in the past', { secondsAhead: -1 }],
    ['an expiry right now', { secondsAhead: 0 }],
    ['an expiry that does not parse', { expiresAt: 'soon' }],
  ];
  for (const [name, overrides] of refusedChallenges) {
    test(`refused challenge: ${name}`, async () => {
      const f = enrolled();
      f.cloud.reply('handoffs', { status: 200, body: challenge(f.clock, overrides) });
      await refreshQr(f.ctx);
      assert.deepEqual(f.status(), { text: '云端返回的二维码无效，请重试', state: 'error', badge: '连接异常' });
      assert.equal(f.el('qr').textContent, '二维码尚未生成');
      assert.equal(expiryText(f), '请检查网络后点击重试');
      assert.equal(f.ctx.state.challenge, null);
      assert.equal(f.ctx.state.platformConnected, false);
      assert.equal(f.cloud.callsTo('consume').length, 0);
      assert.equal(f.el('refreshQr').disabled, false);
    });
  }

  test('a failing encoder is a failed refresh with its own text', async () => {
    const f = createBooth({ standIns: true, renderQr: async () => { throw new Error('二维码生成失败，请重试'); } });
    f.ctx.state.config = enrollmentRecord();
    f.cloud.reply('handoffs', { status: 200, body: challenge(f.clock) });
    await refreshQr(f.ctx);
    assert.deepEqual(f.status(), { text: '二维码生成失败，请重试', state: 'error', badge: '连接异常' });
    assert.equal(f.el('qr').textContent, '二维码尚未生成');
  });

  test('refreshQr pressed twice quickly: one request', async () => {
    const f = enrolled();
    f.cloud.byDefault('handoffs', () => ({ status: 200, body: challenge(f.clock) }));
    f.cloud.byDefault('consume', UNCLAIMED);
    f.document.getElementById('refreshQr').addEventListener('click', () => { void refreshQr(f.ctx); });
    f.el('refreshQr').click();
    f.el('refreshQr').click();
    await settle();
    assert.equal(f.cloud.callsTo('handoffs').length, 1);
    assert.equal(f.ctx.state.generation, 1);
  });
});

describe('claim poll', () => {
  async function showing(f) {
    f.cloud.reply('handoffs', { status: 200, body: challenge(f.clock, { secondsAhead: 10 }) });
    await refreshQr(f.ctx);
  }

  test('409: asked again after 1400 ms; other failures after 3000 ms', async () => {
    const f = enrolled();
    f.cloud.reply('consume', UNCLAIMED);
    const held = f.cloud.hold('consume');
    await showing(f);
    await settle();
    assert.deepEqual(f.clock.pending().filter((t) => !t.every), [{ delay: 1400, every: 0 }]);
    assert.equal(f.cloud.callsTo('consume').length, 1);
    await f.clock.advance(1400);
    await held.arrived;
    assert.equal(f.cloud.callsTo('consume').length, 2);
    held.answer({ status: 502, body: {} });
    await settle();
    assert.deepEqual(f.clock.pending().filter((t) => !t.every).map((t) => t.delay), [3000]);
  });

  test('a failure text stays in the status line while later polls are answered 409', async () => {
    const f = enrolled();
    f.cloud.reply('consume', new TypeError('fetch failed'));
    f.cloud.byDefault('consume', UNCLAIMED);
    await showing(f);
    await settle();
    const failed = { text: '未能连接云端，请检查网络；若网页可打开，请联系安装调试人员核对连接配置', state: 'error', badge: '连接异常' };
    assert.deepEqual(f.status(), failed);
    await f.clock.advance(3000 + 1400 + 1400);
    assert.equal(f.cloud.callsTo('consume').length, 4);
    assert.deepEqual(f.status(), failed);
    assert.ok(f.el('qr').querySelector('canvas'), 'the code stays on screen');
  });

  test('a claim starts the launch with the answer', async () => {
    const f = enrolled();
    f.cloud.reply('consume', { status: 200, body: SNAPSHOT });
    await showing(f);
    await settle();
    assert.deepEqual(f.launches, [SNAPSHOT]);
    assert.equal(f.ctx.state.polling, null);
    assert.deepEqual(f.clock.pending().filter((t) => !t.every), []);
  });

  // A consume request still unanswered when the code's time runs out.
  async function expiredDuringConsume() {
    const f = enrolled();
    const held = f.cloud.hold('consume');
    await showing(f);
    await held.arrived;
    await f.clock.advance(10000);
    return { f, held };
  }

  test('the code expires during a consume request that brings a claim: launch, no new code', async () => {
    const { f, held } = await expiredDuringConsume();
    assert.equal(expiryText(f), '正在刷新二维码…');
    held.answer({ status: 200, body: SNAPSHOT });
    await settle();
    await f.clock.advance(3000);
    assert.deepEqual(f.launches, [SNAPSHOT]);
    assert.equal(f.cloud.callsTo('handoffs').length, 1);
    assert.equal(f.ctx.state.generation, 1);
  });

  test('the code expires during a consume request answered 409: the retry is dropped, a new code comes', async () => {
    const { f, held } = await expiredDuringConsume();
    f.cloud.reply('handoffs', { status: 200, body: challenge(f.clock, { handoffId: 'handoff-2', qrPayload: 'ZQ1:second' }) });
    f.cloud.byDefault('consume', UNCLAIMED);
    held.answer(UNCLAIMED);
    await settle();
    assert.equal(f.cloud.callsTo('handoffs').length, 2);
    assert.equal(f.ctx.state.generation, 2);
    assert.equal(f.ctx.state.challenge.handoffId, 'handoff-2');
    assert.equal(f.el('qr').firstElementChild.dataset.payload, 'ZQ1:second');
    // one poll for the new code, none left over from the old one
    const consumes = f.cloud.callsTo('consume').map((c) => c.url.split('/').at(-2));
    assert.deepEqual(consumes, ['handoff-1', 'handoff-2']);
    assert.deepEqual(f.clock.pending().filter((t) => !t.every).map((t) => t.delay), [1400]);
  });

  test('an answer to a superseded refresh touches nothing', async () => {
    const f = enrolled();
    f.cloud.byDefault('consume', UNCLAIMED);
    const held = f.cloud.hold('handoffs');
    const first = refreshQr(f.ctx);
    await held.arrived;
    beginOperation(f.ctx.state, 'refresh'); // a later refresh has taken over
    held.answer({ status: 500, body: {} });
    await first;
    assert.equal(f.status().text, '正在连接云端');
    assert.equal(f.ctx.state.busy, true);
    assert.deepEqual(f.hookCalls, []);
  });

  test('no poll and no refresh while a launch is active', async () => {
    const f = enrolled();
    f.ctx.state.launch = SNAPSHOT;
    await refreshQr(f.ctx);
    assert.equal(f.cloud.calls.length, 0);
  });
});
