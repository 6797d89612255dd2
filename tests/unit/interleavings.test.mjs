// Two operations of the booth whose answers overlap, released in every order:
// the screen and the state must be the ones the newest intent asks for, never
// whatever answer happened to land last. Every row here is one that a booth
// deciding "last answer wins" gets wrong.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { boot } from '../../web/controller/core/boot.js';
import { refreshQr } from '../../web/controller/handoff/refresh.js';
import { runAcceptanceSync } from '../../web/interface/acceptance/sync.js';
import { recoverSession } from '../../web/controller/session/recovery.js';
import {
  challenge, CLOUD, createBooth, enrollmentRecord, fakeBridge, snapshot,
} from './lib/booth-harness.mjs';
import { settle } from './lib/fake-clock.mjs';

const OK = { status: 200, body: {} };
const FAIL = { status: 503, body: { message: '云端维护中' } };
const UNCLAIMED = { status: 409, body: { message: '尚未领取' } };
const CODE = 'ZQ2-ABCDEFGH-IJKLMNOP-QRSTUVWX-YZ234567-ABCDEFGH';
const SYNC_TEXT = { synced: '本次验收已同步后台', failed: '暂未同步，请保持联网后重试' };

const gate = (f, name, result) =>
  f.document.querySelector(`[data-acceptance-gate="${name}"][data-acceptance-result="${result}"]`);

// Releases the held answers in the row's order, letting each land fully.
async function release(holds, order, answers) {
  for (const name of order) {
    holds[name].answer(answers[name]);
    await settle();
  }
}

// An enrolled booth whose acceptance results the installer changes.
function acceptanceBooth(options = {}) {
  const f = createBooth({ enrolled: true, ...options });
  f.cloud.byDefault('acceptance', OK).byDefault('handoffs', () => ({ body: challenge(f.clock) }))
    .byDefault('consume', UNCLAIMED).byDefault('heartbeat', OK);
  f.window.URL.createObjectURL = () => 'blob:test/1';
  f.window.URL.revokeObjectURL = () => {};
  f.window.HTMLAnchorElement.prototype.click = () => {};
  return f;
}

// A scheduled sync is in flight; the installer changes a result and its sync
// goes out too. The later sync carries the newer results.
async function twoSyncs() {
  const f = acceptanceBooth();
  const older = f.cloud.hold('acceptance');
  f.click(gate(f, 'leftChannel', 'pass'));
  await f.clock.advance(350);
  await older.arrived;
  const newer = f.cloud.hold('acceptance');
  f.click(gate(f, 'rightChannel', 'pass'));
  await f.clock.advance(350);
  await newer.arrived;
  return { f, holds: { older, newer } };
}

// A scheduled sync is in flight when the installer exports the report, which
// sends the report at once.
async function syncAndExport() {
  const f = acceptanceBooth();
  const older = f.cloud.hold('acceptance');
  f.click(gate(f, 'leftChannel', 'pass'));
  await f.clock.advance(350);
  await older.arrived;
  const newer = f.cloud.hold('acceptance');
  f.click(f.el('exportAcceptance'));
  await newer.arrived;
  return { f, holds: { older, newer } };
}

const syncRows = (pair, start) => [
  { older: OK, newer: FAIL, expect: 'failed' },
  { older: FAIL, newer: OK, expect: 'synced' },
].map(({ older, newer, expect }) => ({
  pair,
  name: `newer sync ${newer === OK ? 'succeeds' : 'fails'} first, the older one ${older === OK ? 'succeeds' : 'fails'} after it`,
  async run() {
    const { f, holds } = await start();
    await release(holds, ['newer', 'older'], { older, newer });
    assert.equal(f.state.acceptanceSyncState, expect, 'the newest sync decides');
    assert.equal(f.el('acceptanceSync').textContent, SYNC_TEXT[expect]);
    assert.equal(f.cloud.callsTo('acceptance').length, 2, 'nothing is sent again: the newest carried the results');
  },
}));

// A sync is in flight when the installer changes a result; a claim arrives
// before the change's own sync delay ends, and the launch stops that delay.
async function changedDuringSync(answer) {
  const f = acceptanceBooth();
  const code = refreshQr(f.ctx);
  const consume = f.cloud.hold('consume');
  await code;
  await consume.arrived;
  const sync = f.cloud.hold('acceptance');
  await runAcceptanceSyncSoon(f);
  await sync.arrived;
  f.click(gate(f, 'leftChannel', 'fail'));
  consume.answer({ status: 200, body: snapshot() });
  await settle();
  assert.deepEqual(f.visibleScreens(), ['training']);
  sync.answer(answer);
  await settle();
  await f.clock.advance(1000);
  return f;
}

async function runAcceptanceSyncSoon(f) {
  void runAcceptanceSync(f.ctx);
  await settle();
}

const resendRows = [OK, FAIL].map((answer) => ({
  pair: 'sync/sync',
  name: `a result changed while a sync was in flight (that sync ${answer === OK ? 'succeeds' : 'fails'}) is sent again`,
  async run() {
    const f = await changedDuringSync(answer);
    const sent = f.cloud.callsTo('acceptance');
    assert.equal(sent.length, 2);
    assert.equal(sent[0].body.checks.leftChannel, 'unknown');
    assert.equal(sent[1].body.checks.leftChannel, 'fail');
    assert.equal(f.state.acceptanceSyncState, 'synced');
  },
}));

// Inside the booth the export is reported once the host has placed the file.
const exportRows = [
  {
    pair: 'sync/export',
    name: 'the host places the exported file: "exported" only then',
    async run() {
      const f = acceptanceBooth({ bridge: fakeBridge() });
      f.click(f.el('exportAcceptance'));
      await settle();
      assert.equal(f.toast(), '', 'nothing is claimed before the host has placed the file');
      const name = `Tavix_学习舱验收_${new Date(f.clock.now()).toISOString().slice(0, 10)}.json`;
      f.window.dispatchEvent(new f.window.CustomEvent('tavix:download-placed', { detail: { fileName: name } }));
      assert.equal(f.toast(), '脱敏验收报告已导出');
    },
  },
];

// The host's load is pending; the operator enrolls and the enrollment's save
// (a host command) is held. The load then answers with the stored record.
async function enrollmentDuringLoad() {
  const load = {};
  const save = {};
  const bridge = fakeBridge({
    load_cabin_activation: () => new Promise((resolve, reject) => Object.assign(load, { resolve, reject })),
    get_or_create_cabin_installation_id: 'host-install-01',
    save_cabin_activation: () => new Promise((resolve, reject) => Object.assign(save, { resolve, reject })),
  });
  const f = createBooth({ bridge, hooks: { recoverSession } });
  f.cloud.byDefault('handoffs', () => ({ body: challenge(f.clock) })).byDefault('consume', UNCLAIMED)
    .byDefault('recover', OK).byDefault('acceptance', OK);
  f.cloud.reply('redeem', { body: enrollmentRecord({ apiBase: `${CLOUD}/api/v1`, deviceId: 'enrolled-now' }) });
  const booting = boot(f.ctx);
  f.el('refreshQr').click();
  await settle();
  f.el('cabinActivationCode').value = CODE;
  f.el('activationForm').dispatchEvent(new f.window.Event('submit', { cancelable: true }));
  await settle();
  assert.ok(save.reject, 'the save is waiting for the host');
  return { f, load, save, booting };
}

const bootRows = [
  {
    pair: 'boot/enrollment',
    name: "the load brings the stored record, then the enrollment's save fails: the boot's record and code stay",
    async run() {
      const { f, load, save, booting } = await enrollmentDuringLoad();
      load.resolve(enrollmentRecord({ apiBase: `${CLOUD}/api/v1`, deviceId: 'from-host' }));
      await booting;
      save.reject('写入失败');
      await settle();
      assert.equal(f.state.config?.deviceId, 'from-host');
      assert.deepEqual(f.visibleScreens(), ['waiting']);
      assert.equal(f.status().state, 'ready');
      assert.ok(f.el('qr').querySelector('canvas'), "the boot's code is shown");
      await f.clock.advance(1400);
      assert.ok(f.cloud.callsTo('consume').at(-1).url.includes('/devices/from-host/'), 'its poll runs on');
    },
  },
  {
    pair: 'boot/enrollment',
    name: "the load brings the stored record, then the redeem fails: the boot's record and code stay",
    async run() {
      const load = {};
      const bridge = fakeBridge({
        load_cabin_activation: () => new Promise((resolve) => Object.assign(load, { resolve })),
        get_or_create_cabin_installation_id: 'host-install-01',
      });
      const f = createBooth({ bridge, hooks: { recoverSession } });
      f.cloud.byDefault('handoffs', () => ({ body: challenge(f.clock) })).byDefault('consume', UNCLAIMED)
        .byDefault('recover', OK).byDefault('acceptance', OK);
      const redeem = f.cloud.hold('redeem');
      const booting = boot(f.ctx);
      f.el('refreshQr').click();
      await settle();
      f.el('cabinActivationCode').value = CODE;
      f.el('activationForm').dispatchEvent(new f.window.Event('submit', { cancelable: true }));
      await redeem.arrived;
      load.resolve(enrollmentRecord({ apiBase: `${CLOUD}/api/v1`, deviceId: 'from-host' }));
      await booting;
      redeem.answer({ status: 400, body: { message: '激活码已使用' } });
      await settle();
      assert.equal(f.state.config?.deviceId, 'from-host');
      assert.deepEqual(f.visibleScreens(), ['waiting']);
      assert.ok(f.el('qr').querySelector('canvas'));
    },
  },
];

// The operator enrolled during the load and the first code's request is in
// flight when the load answers with the stored record: the boot's recovery
// and that stale request then overlap.
async function refreshDuringRecovery() {
  const load = {};
  const bridge = fakeBridge({
    load_cabin_activation: () => new Promise((resolve) => Object.assign(load, { resolve })),
    get_or_create_cabin_installation_id: 'host-install-01',
    save_cabin_activation: null,
  });
  const f = createBooth({ bridge, hooks: { recoverSession } });
  f.cloud.byDefault('consume', UNCLAIMED).byDefault('acceptance', OK);
  f.cloud.reply('redeem', { body: enrollmentRecord({ apiBase: `${CLOUD}/api/v1`, deviceId: 'enrolled-now' }) });
  const booting = boot(f.ctx);
  f.el('refreshQr').click();
  await settle();
  const stale = f.cloud.hold('handoffs');
  f.el('cabinActivationCode').value = CODE;
  f.el('activationForm').dispatchEvent(new f.window.Event('submit', { cancelable: true }));
  await stale.arrived;
  const recovery = f.cloud.hold('recover');
  load.resolve(enrollmentRecord({ apiBase: `${CLOUD}/api/v1`, deviceId: 'from-host' }));
  await recovery.arrived;
  f.cloud.byDefault('handoffs', () => ({ body: challenge(f.clock, { handoffId: 'handoff-boot', qrPayload: 'ZQ1:boot' }) }));
  return { f, booting, holds: { stale, recovery } };
}

const recoveryRows = [
  {
    pair: 'recovery/refresh',
    name: "recovery succeeds first, then the stale code's answer lands: the boot shows its own code",
    async run() {
      const { f, booting, holds } = await refreshDuringRecovery();
      await release(holds, ['recovery', 'stale'], {
        recovery: OK, stale: { body: challenge(f.clock, { qrPayload: 'ZQ1:stale' }) },
      });
      await booting;
      await settle();
      assert.equal(f.el('qr').querySelector('canvas')?.dataset.payload, 'ZQ1:boot');
      assert.equal(f.status().state, 'ready');
      assert.equal(f.cloud.callsTo('handoffs').at(-1).url, `${CLOUD}/api/v1/devices/from-host/handoffs`);
    },
  },
];

// The dialog is opened twice: two calm-music probes overlap.
async function twoProbes() {
  const f = acceptanceBooth();
  f.window.HTMLDialogElement.prototype.showModal = function showModal() { this.setAttribute('open', ''); };
  const probes = [];
  const create = f.document.createElement.bind(f.document);
  f.document.createElement = (name, ...rest) => {
    const element = create(name, ...rest);
    if (name === 'audio') {
      element.load = () => {};
      probes.push(element);
    }
    return element;
  };
  f.click(f.el('openAcceptance'));
  f.click(f.el('openAcceptance'));
  await settle();
  assert.equal(probes.length, 2);
  const answer = (media) => ({ answer: (event) => media.dispatchEvent(new f.window.Event(event)) });
  return { f, holds: { older: answer(probes[0]), newer: answer(probes[1]) } };
}

const probeRows = [['loadedmetadata', 'error', false], ['error', 'loadedmetadata', true]].map(([older, newer, ready]) => ({
  pair: 'probe/probe',
  name: `the newer calm-music probe ${ready ? 'loads' : 'fails'} first, the older one ${ready ? 'fails' : 'loads'} after it`,
  async run() {
    const { f, holds } = await twoProbes();
    await release(holds, ['newer', 'older'], { older, newer });
    assert.equal(f.state.calmResourceReady, ready);
    assert.equal(f.el('checkResource').dataset.state, ready ? 'pass' : 'fail');
  },
}));

// Two presses of the fullscreen button before the host answered the first.
const fullscreenRows = [true, false].map((first) => ({
  pair: 'fullscreen/fullscreen',
  name: `asked for ${first ? 'fullscreen, then to leave it' : 'leaving fullscreen, then for it'}: the older answer, landing last, is superseded`,
  async run() {
    const answers = [];
    const bridge = fakeBridge({ setFullscreen: () => new Promise((resolve) => answers.push(resolve)) });
    const f = createBooth({ enrolled: true, bridge });
    const older = f.ctx.ui.setFullscreen(first);
    const newer = f.ctx.ui.setFullscreen(!first);
    answers[1]();
    await settle();
    answers[0]();
    await settle();
    assert.equal(await older, 'superseded');
    assert.equal(await newer, 'done');
    const button = f.el('toggleFullscreen');
    assert.equal(button.getAttribute('aria-pressed'), String(!first));
    assert.equal(button.textContent, first ? '全屏显示' : '退出全屏');
  },
}));

const ROWS = [
  ...syncRows('sync/sync', twoSyncs),
  ...resendRows,
  ...syncRows('sync/export', syncAndExport),
  ...exportRows,
  ...bootRows,
  ...recoveryRows,
  ...probeRows,
  ...fullscreenRows,
];

for (const row of ROWS) test(`${row.pair}: ${row.name}`, row.run);

