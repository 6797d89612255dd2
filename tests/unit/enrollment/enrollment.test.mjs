import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { submitEnrollment } from '../../../web/controller/enrollment/submit.js';
import { refreshQr } from '../../../web/controller/handoff/refresh.js';
import { boot } from '../../../web/controller/core/boot.js';
import { challenge, CLOUD, createBooth, enrollmentRecord, fakeBridge, memoryStorage } from '../lib/booth-harness.mjs';

const ACTIVATION_KEY = 'tavix-cabin-activation-v1';
const INSTALLATION_KEY = 'tavix-cabin-installation-v1';
const CODE = 'ZQ2-ABCDEFGH-IJKLMNOP-QRSTUVWX-YZ234567-ABCDEFGH';

async function submit(f, code = CODE) {
  f.el('cabinActivationCode').value = code;
  const event = new f.dom.window.Event('submit', { cancelable: true });
  await submitEnrollment(f.ctx, event);
  return event;
}

function redeemAnswer(overrides = {}) {
  return enrollmentRecord({ apiBase: `${CLOUD}/fresh/api/v1`, wordLabUrl: `${CLOUD}/fresh/word-lab/`, ...overrides });
}

describe('enrollment submit', () => {
  test('success in browser mode: redeem, save, identity, then the QR code', async () => {
    const f = createBooth({ standIns: true });
    f.cloud.reply('redeem', { status: 200, body: redeemAnswer() });
    f.cloud.byDefault('handoffs', () => ({ status: 200, body: challenge(f.clock) }));
    f.cloud.byDefault('consume', { status: 409, body: {} });
    const event = await submit(f, `  ${CODE}\t `);

    assert.ok(event.defaultPrevented);
    const [redeem] = f.cloud.callsTo('redeem');
    assert.equal(redeem.url, `${CLOUD}/api/v1/cabin-activations/redeem`);
    assert.equal(redeem.headers.get('x-device-secret'), null);
    assert.equal(redeem.text, JSON.stringify({
      activationCode: CODE, installationId: '3f1c2b7a-9d4e-4c1a-8b2f-6e5d4c3b2a19', clientBuild: '0.5.13',
    }));
    assert.deepEqual(JSON.parse(f.storage.getItem(ACTIVATION_KEY)), redeemAnswer());
    assert.equal(f.storage.getItem(INSTALLATION_KEY), '3f1c2b7a-9d4e-4c1a-8b2f-6e5d4c3b2a19');
    // right after enrollment the redeem answer's own API base is in use
    assert.equal(f.cloud.callsTo('handoffs')[0].url, `${CLOUD}/fresh/api/v1/devices/cabin-0001/handoffs`);
    assert.equal(f.el('cabinActivationCode').value, '');
    assert.equal(f.el('activationStatus').textContent, '激活成功，正在生成学生扫码二维码…');
    assert.deepEqual(f.visibleScreens(), ['waiting']);
    assert.equal(f.status().state, 'ready');
    assert.equal(f.el('activationForm').querySelector('button[type="submit"]').disabled, false);
  });

  test('the build string falls back to "unknown"', async () => {
    for (const buildString of [undefined, '']) {
      const f = createBooth({ standIns: true, buildString });
      f.cloud.reply('redeem', { status: 500, body: {} });
      await submit(f);
      assert.equal(f.cloud.callsTo('redeem')[0].body.clientBuild, 'unknown');
    }
  });

  test('hosted mode: the host keeps the id and the record', async () => {
    const bridge = fakeBridge({ get_or_create_cabin_installation_id: 'host-install-01', save_cabin_activation: null });
    const storage = memoryStorage({ [INSTALLATION_KEY]: 'short77', [ACTIVATION_KEY]: '{"old":1}' });
    const f = createBooth({ standIns: true, bridge, storage });
    f.cloud.reply('redeem', { status: 200, body: redeemAnswer() });
    f.cloud.byDefault('handoffs', () => ({ status: 200, body: challenge(f.clock) }));
    f.cloud.byDefault('consume', { status: 409, body: {} });
    await submit(f);
    assert.deepEqual(bridge.calls, [
      { command: 'get_or_create_cabin_installation_id', args: { legacyInstallationId: null } },
      { command: 'save_cabin_activation', args: { activation: redeemAnswer() } },
    ]);
    assert.equal(storage.getItem(INSTALLATION_KEY), 'host-install-01');
    assert.equal(storage.getItem(ACTIVATION_KEY), null);
    assert.equal(f.cloud.callsTo('redeem')[0].body.installationId, 'host-install-01');
  });

  const failuresBeforeSave = [
    {
      name: 'the cloud refuses the code',
      arrange: (f) => f.cloud.reply('redeem', { status: 400, body: { message: ['激活码已使用', '请重新生成'] } }),
      text: '激活码已使用；请重新生成',
    },
    {
      name: 'the cloud is unreachable',
      arrange: (f) => f.cloud.reply('redeem', new TypeError('fetch failed')),
      text: '未能连接云端，请检查网络；若网页可打开，请联系安装调试人员核对连接配置',
    },
    {
      name: 'the host cannot give an installation id',
      bridge: () => fakeBridge({ get_or_create_cabin_installation_id: () => { throw '无法保存学习舱本机标识：/a：只读'; } }),
      text: '无法保存学习舱本机标识：/a：只读',
    },
    {
      name: 'the host cannot save the record',
      bridge: () => fakeBridge({
        get_or_create_cabin_installation_id: 'host-install-01',
        save_cabin_activation: () => { throw '学习舱激活信息不完整'; },
      }),
      arrange: (f) => f.cloud.reply('redeem', { status: 200, body: redeemAnswer() }),
      text: '学习舱激活信息不完整',
    },
    {
      name: 'browser mode, the page refuses storage',
      storage: () => null,
      arrange: (f) => f.cloud.reply('redeem', { status: 200, body: redeemAnswer() }),
      text: '无法保存学习舱激活信息：浏览器不允许本页使用页面存储',
    },
    {
      name: 'browser mode, page storage is full',
      storage: () => Object.assign(memoryStorage({ [INSTALLATION_KEY]: 'browser-install-01' }), { failWrites: true }),
      arrange: (f) => f.cloud.reply('redeem', { status: 200, body: redeemAnswer() }),
      text: '无法保存学习舱激活信息：浏览器页面存储拒绝写入',
    },
  ];
  for (const row of failuresBeforeSave) {
    test(`failure before the save: ${row.name}`, async () => {
      const earlier = enrollmentRecord({ deviceId: 'earlier' });
      const f = createBooth({ standIns: true, bridge: row.bridge?.(), ...(row.storage ? { storage: row.storage() } : {}) });
      f.ctx.state.config = earlier;
      row.arrange?.(f);
      await submit(f);
      assert.equal(f.ctx.state.config, earlier);
      assert.equal(f.el('activationStatus').textContent, row.text);
      assert.deepEqual(f.visibleScreens(), ['activation']);
      assert.equal(f.el('activationForm').querySelector('button[type="submit"]').disabled, false);
      assert.equal(f.el('cabinActivationCode').value, CODE, 'the typed code stays for another try');
      assert.equal(f.cloud.callsTo('handoffs').length, 0);
    });
  }

  test('failure after the save: the booth stays enrolled and says so', async () => {
    const f = createBooth({ standIns: true, hooks: { refreshAcceptanceView: () => { throw new Error('view broke'); } } });
    f.cloud.reply('redeem', { status: 200, body: redeemAnswer({ deviceLabel: '<b>二号舱</b>' }) });
    f.cloud.byDefault('handoffs', () => ({ status: 200, body: challenge(f.clock) }));
    f.cloud.byDefault('consume', { status: 409, body: {} });
    await submit(f);
    assert.equal(f.ctx.state.config.deviceId, 'cabin-0001');
    assert.equal(f.el('activationStatus').textContent, '本机已激活，进入扫码页时出现异常；请退出程序后重新打开');
    assert.ok(!f.el('activationIdentity').classList.contains('hidden'));
    assert.ok(!f.el('backToScan').classList.contains('hidden'));
    assert.ok(f.el('activationIdentity').textContent.includes('<b>二号舱</b> · 已激活'));
    assert.ok(f.storage.getItem(ACTIVATION_KEY));
  });
});

describe('identity panel', () => {
  const rows = [
    { record: {}, lines: ['一号舱 · 已激活', '星河学校 · 东校区', '设备编号 cabin-0001'] },
    { record: { campusName: '' }, lines: ['一号舱 · 已激活', '星河学校', '设备编号 cabin-0001'] },
    { record: { deviceLabel: undefined, tenantName: undefined }, lines: ['本学习舱 · 已激活', ' · 东校区', '设备编号 cabin-0001'] },
    { record: { deviceLabel: '<img src=x onerror=alert(1)>', deviceId: 'a&"b\'' }, lines: ['<img src=x onerror=alert(1)> · 已激活', '星河学校 · 东校区', '设备编号 a&"b\''] },
  ];
  for (const [i, row] of rows.entries()) {
    test(`record ${i + 1}: values appear literally, three lines`, async () => {
      const { renderIdentityPanel } = await import('../../../web/controller/enrollment/identity-panel.js');
      const f = createBooth({ standIns: true });
      f.ctx.state.config = enrollmentRecord(row.record);
      renderIdentityPanel(f.ctx);
      const panel = f.el('activationIdentity');
      assert.deepEqual([...panel.children].map((line) => line.textContent), row.lines);
      assert.equal(panel.querySelector('img'), null);
      assert.equal(panel.children[0].querySelector('strong')?.textContent, row.lines[0]);
      assert.equal(panel.children[2].querySelector('small')?.textContent, row.lines[2]);
    });
  }
});

describe('revocation on 401', () => {
  for (const mode of ['browser', 'hosted']) {
    test(`${mode} mode: the record is cleared and the next start asks for enrollment`, async () => {
      const record = enrollmentRecord();
      let hostRecord = record;
      const bridge = mode === 'hosted'
        ? fakeBridge({
          load_cabin_activation: () => hostRecord,
          clear_cabin_activation: () => { hostRecord = null; return null; },
        })
        : null;
      const storage = memoryStorage(mode === 'browser' ? { [ACTIVATION_KEY]: JSON.stringify(record) } : {});
      const f = createBooth({ standIns: true, bridge, storage });
      f.cloud.reply('handoffs', { status: 401, body: { message: '设备凭证无效' } });
      await boot(f.ctx);

      assert.equal(f.ctx.state.config, null);
      assert.deepEqual(f.visibleScreens(), ['activation']);
      assert.deepEqual(f.status(), { text: '设备凭证无效', state: 'error', badge: '连接异常' });
      assert.equal(f.el('activationStatus').textContent, '本机激活已失效或设备已停用，请在设备中心重新生成激活码');
      assert.ok(f.el('activationIdentity').classList.contains('hidden'));
      assert.equal(f.ctx.state.platformConnected, false);

      const next = createBooth({ standIns: true, bridge, storage });
      await boot(next.ctx);
      assert.deepEqual(next.visibleScreens(), ['activation']);
      assert.equal(next.status().text, '等待首次激活');
    });
  }

  test('a failing clear is ignored', async () => {
    const bridge = fakeBridge({ clear_cabin_activation: () => { throw '无法清除学习舱激活信息：/a：忙'; } });
    const f = createBooth({ standIns: true, bridge });
    f.ctx.state.config = enrollmentRecord();
    f.cloud.reply('handoffs', { status: 401, body: {} });
    await refreshQr(f.ctx);
    assert.equal(f.ctx.state.config, null);
    assert.equal(f.status().text, '请求失败 401');
    assert.equal(f.el('activationStatus').textContent, '本机激活已失效或设备已停用，请在设备中心重新生成激活码');
  });

  test('a 401 to the claim poll is an ordinary failure', async () => {
    const f = createBooth({ standIns: true });
    f.ctx.state.config = enrollmentRecord();
    f.cloud.reply('handoffs', { status: 200, body: challenge(f.clock) });
    f.cloud.reply('consume', { status: 401, body: { message: '凭证无效' } });
    await refreshQr(f.ctx);
    await f.clock.advance(0);
    assert.notEqual(f.ctx.state.config, null);
    assert.deepEqual(f.status(), { text: '凭证无效', state: 'error', badge: '连接异常' });
    assert.deepEqual(f.visibleScreens(), ['waiting']);
  });
});
