import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { boot } from '../../../web/controller/core/boot.js';
import { challenge, CLOUD, createBooth, enrollmentRecord, fakeBridge, memoryStorage } from '../lib/booth-harness.mjs';
import { settle } from '../lib/fake-clock.mjs';

const ACTIVATION_KEY = 'tavix-cabin-activation-v1';
const ACTIVE_KEY = 'tavix-cabin-active-listening-v1';
const FAULTY_SUFFIX = '。请在设备中心重新生成激活码';

function enrolledCloud(f) {
  f.cloud.byDefault('handoffs', () => ({ status: 200, body: challenge(f.clock) }));
  f.cloud.byDefault('consume', { status: 409, body: { message: '尚未领取' } });
}

describe('boot in hosted mode', () => {
  test("the host's record wins and the page-storage copy is removed", async () => {
    const hostRecord = enrollmentRecord({ deviceId: 'from-host' });
    const bridge = fakeBridge({ load_cabin_activation: hostRecord });
    const storage = memoryStorage({ [ACTIVATION_KEY]: JSON.stringify(enrollmentRecord({ deviceId: 'from-page' })) });
    const f = createBooth({ standIns: true, bridge, storage });
    enrolledCloud(f);
    await boot(f.ctx);
    assert.equal(f.ctx.state.config.deviceId, 'from-host');
    assert.equal(storage.getItem(ACTIVATION_KEY), null);
    assert.deepEqual(bridge.commands(), ['load_cabin_activation']);
    assert.deepEqual(f.hookCalls.slice(0, 1), ['recoverSession']);
    // the built-in URLs replace the stored ones, in memory only
    assert.equal(f.ctx.state.config.apiBase, `${CLOUD}/api/v1`);
    assert.equal(f.ctx.state.config.wordLabUrl, `${CLOUD}/word-lab/`);
    assert.equal(f.cloud.callsTo('handoffs')[0].url, `${CLOUD}/api/v1/devices/from-host/handoffs`);
    assert.deepEqual(f.visibleScreens(), ['waiting']);
  });

  test('a record left in page storage moves into the host once', async () => {
    const leftover = enrollmentRecord({ deviceId: 'from-page' });
    const bridge = fakeBridge({ load_cabin_activation: null });
    const storage = memoryStorage({ [ACTIVATION_KEY]: JSON.stringify(leftover) });
    const f = createBooth({ standIns: true, bridge, storage });
    enrolledCloud(f);
    await boot(f.ctx);
    assert.deepEqual(bridge.commands(), ['load_cabin_activation', 'save_cabin_activation']);
    assert.deepEqual(bridge.calls[1].args, { activation: leftover });
    assert.equal(storage.getItem(ACTIVATION_KEY), null);
    assert.equal(f.ctx.state.config.deviceId, 'from-page');
    assert.equal(f.ctx.state.config.apiBase, `${CLOUD}/api/v1`);
    assert.equal(f.cloud.callsTo('handoffs').length, 1);
  });

  test('a failed move keeps the page-storage copy and ends in the faulty-record screen', async () => {
    const bridge = fakeBridge({
      load_cabin_activation: {},
      save_cabin_activation: () => { throw '无法保存学习舱激活信息：/data/a：磁盘已满'; },
    });
    const text = JSON.stringify(enrollmentRecord());
    const storage = memoryStorage({ [ACTIVATION_KEY]: text });
    const f = createBooth({ standIns: true, bridge, storage });
    await boot(f.ctx);
    assert.equal(storage.getItem(ACTIVATION_KEY), text);
    assert.equal(f.ctx.state.config, null);
    assert.deepEqual(f.visibleScreens(), ['activation']);
    assert.deepEqual(f.status(), { text: '激活信息异常', state: 'error', badge: '连接异常' });
    assert.equal(f.el('activationStatus').textContent, `无法保存学习舱激活信息：/data/a：磁盘已满${FAULTY_SUFFIX}`);
    assert.ok(f.el('activationIdentity').classList.contains('hidden'));
    assert.equal(f.cloud.calls.length, 0);
  });

  test('a record the host cannot restore ends in the faulty-record screen', async () => {
    const bridge = fakeBridge({ load_cabin_activation: () => { throw '学习舱激活信息无法恢复：/x/cabin-activation-v1.json：内容已损坏'; } });
    const f = createBooth({ standIns: true, bridge });
    await boot(f.ctx);
    assert.equal(f.el('activationStatus').textContent, `学习舱激活信息无法恢复：/x/cabin-activation-v1.json：内容已损坏${FAULTY_SUFFIX}`);
    assert.deepEqual(f.hookCalls, []);
  });

  test('unparsable page-storage text counts as no record and is left alone', async () => {
    const bridge = fakeBridge({ load_cabin_activation: null });
    const storage = memoryStorage({ [ACTIVATION_KEY]: '{not json' });
    const f = createBooth({ standIns: true, bridge, storage });
    await boot(f.ctx);
    assert.deepEqual(bridge.commands(), ['load_cabin_activation']);
    assert.equal(storage.getItem(ACTIVATION_KEY), '{not json');
    assert.deepEqual(f.visibleScreens(), ['activation']);
  });
});

describe('boot in browser mode', () => {
  test('without a record: the enrollment screen, and a leftover session marker is dropped', async () => {
    const storage = memoryStorage({ [ACTIVE_KEY]: '{"version":1}' });
    const f = createBooth({ standIns: true, storage });
    await boot(f.ctx);
    assert.equal(f.ctx.state.config, null);
    assert.equal(storage.getItem(ACTIVE_KEY), null);
    assert.deepEqual(f.visibleScreens(), ['activation']);
    assert.deepEqual(f.status(), { text: '等待首次激活', state: 'pending', badge: '正在连接' });
    assert.equal(f.el('activationStatus').textContent, '请向总部或机构管理员取得本机的一次性激活码');
    assert.equal(f.document.activeElement, f.el('cabinActivationCode'));
    assert.ok(f.el('backToScan').classList.contains('hidden'));
    assert.deepEqual(f.hookCalls, []);
  });

  test('a record in page storage is the enrollment; the recovery runs before the QR code', async () => {
    const storage = memoryStorage({ [ACTIVATION_KEY]: JSON.stringify(enrollmentRecord()) });
    const f = createBooth({ standIns: true, storage });
    enrolledCloud(f);
    await boot(f.ctx);
    assert.equal(f.ctx.state.config.deviceId, 'cabin-0001');
    assert.deepEqual(f.hookCalls, ['recoverSession', 'refreshAcceptanceView', 'scheduleAcceptanceSync']);
    assert.equal(f.cloud.callsTo('handoffs').length, 1);
    // the stored record keeps its own URLs: the built-in ones apply in memory only
    assert.equal(JSON.parse(storage.getItem(ACTIVATION_KEY)).apiBase, 'https://stale.example/api/v1');
  });

  test('a failed recovery ends the boot without a QR request', async () => {
    const storage = memoryStorage({ [ACTIVATION_KEY]: JSON.stringify(enrollmentRecord()) });
    const f = createBooth({ standIns: true, storage, hooks: { recoverSession: async () => false } });
    await boot(f.ctx);
    await settle();
    assert.equal(f.cloud.callsTo('handoffs').length, 0);
  });

  test('a page that refuses storage still boots in both modes', async () => {
    const hosted = createBooth({ standIns: true, bridge: fakeBridge({ load_cabin_activation: enrollmentRecord() }), storage: null });
    enrolledCloud(hosted);
    await boot(hosted.ctx);
    assert.deepEqual(hosted.visibleScreens(), ['waiting']);
    assert.equal(hosted.status().state, 'ready');

    const browser = createBooth({ standIns: true, storage: null });
    await boot(browser.ctx);
    assert.deepEqual(browser.status(), { text: '等待首次激活', state: 'pending', badge: '正在连接' });
  });

  test('refreshQr pressed during the first wait shows enrollment, then the boot decides', async () => {
    let release;
    const bridge = fakeBridge({ load_cabin_activation: () => new Promise((resolve) => { release = resolve; }) });
    const f = createBooth({ standIns: true, bridge });
    enrolledCloud(f);
    const booting = boot(f.ctx);
    const { refreshQr } = await import('../../../web/controller/handoff/refresh.js');
    await refreshQr(f.ctx);
    assert.deepEqual(f.visibleScreens(), ['activation']);
    assert.equal(f.status().text, '本机尚未激活');
    release(enrollmentRecord());
    await booting;
    assert.deepEqual(f.visibleScreens(), ['waiting']);
    assert.equal(f.status().state, 'ready');
  });
});
