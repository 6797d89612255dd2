import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createBooth } from '../lib/booth-harness.mjs';
import { refreshAcceptanceView } from '../../../web/interface/acceptance/view.js';

const ACCEPTANCE = 'tavix-cabin-acceptance-v1';
const CALM_URL = 'https://cloud.test/word-lab/audio/calm-trial-c-v1.mp3?v=2';
const reports = (booth) => booth.cloud.callsTo('acceptance');

// jsdom has neither modal dialogs nor media playback nor object URLs; these
// stand-ins behave as the web view does, as far as the acceptance relies on it.
function acceptanceBooth(options) {
  const booth = createBooth({ enrolled: true, ...options });
  const { window } = booth;
  window.HTMLDialogElement.prototype.showModal = function showModal() { this.setAttribute('open', ''); };
  window.HTMLDialogElement.prototype.close = function close() {
    this.removeAttribute('open');
    this.dispatchEvent(new window.Event('close'));
  };
  const media = [];
  const originalCreate = booth.document.createElement.bind(booth.document);
  booth.document.createElement = (name, ...rest) => {
    const element = originalCreate(name, ...rest);
    if (name === 'audio') {
      media.push(element);
      let paused = true;
      Object.defineProperty(element, 'paused', { get: () => paused });
      element.load = () => {};
      element.pause = () => { paused = true; };
      element.playAnswer = Promise.resolve();
      element.play = () => element.playAnswer.then(() => { paused = false; });
    }
    return element;
  };
  booth.media = media;
  booth.cloud.byDefault('acceptance', () => ({ body: {} }));
  return booth;
}

const gate = (booth, name, result) =>
  booth.document.querySelector(`[data-acceptance-gate="${name}"][data-acceptance-result="${result}"]`);

test('view of a fresh booth whose QR refresh failed', () => {
  const booth = acceptanceBooth();
  booth.state.platformConnected = false;
  refreshAcceptanceView(booth.ctx);
  const indicators = Object.fromEntries(['checkPlatform', 'checkCredential', 'checkResource', 'checkContract',
    'checkActualRun', 'checkAutomaticSync'].map((id) => [id, [booth.el(id).textContent, booth.el(id).dataset.state]]));
  assert.deepEqual(indicators, {
    checkPlatform: ['未通过', 'fail'], checkCredential: ['未通过', 'fail'], checkResource: ['待验收', 'unknown'],
    checkContract: ['通过', 'pass'], checkActualRun: ['待验收', 'unknown'], checkAutomaticSync: ['待验收', 'unknown'],
  });
  assert.equal(booth.el('acceptanceProgress').textContent, '1 / 11');
  assert.equal(booth.el('acceptanceSummary').textContent, '存在未通过项目，请整改后重测');
  assert.equal(booth.el('acceptanceSummary').dataset.state, 'failed');
  assert.equal(booth.el('acceptanceSync').textContent, '联网后自动同步后台');
});

test('runtime gates stay shut until a real run was completed', async () => {
  const booth = acceptanceBooth();
  refreshAcceptanceView(booth.ctx);
  const runtime = [...booth.document.querySelectorAll('[data-runtime-gate]')];
  assert.equal(runtime.length, 4);
  assert.ok(runtime.every((button) => button.disabled));
  booth.click(gate(booth, 'twoRoundsContinuous', 'pass'));
  await booth.clock.advance(1000);
  assert.equal(booth.state.acceptance.twoRoundsContinuous, 'unknown');
  assert.equal(booth.storage.getItem(ACCEPTANCE), null);
  assert.equal(reports(booth).length, 0);

  booth.state.acceptance.actualRunCompleted = 'pass';
  refreshAcceptanceView(booth.ctx);
  assert.ok(runtime.every((button) => !button.disabled));
  booth.click(gate(booth, 'twoRoundsContinuous', 'pass'));
  assert.equal(booth.state.acceptance.twoRoundsContinuous, 'pass');
  assert.ok(gate(booth, 'twoRoundsContinuous', 'pass').classList.contains('active'));
  assert.ok(!gate(booth, 'twoRoundsContinuous', 'fail').classList.contains('active'));
});

test('a verdict is stored, marked active and synced: three clicks, one sync 350 ms after the last', async () => {
  const booth = acceptanceBooth();
  booth.click(gate(booth, 'leftChannel', 'pass'));
  const stored = JSON.parse(booth.storage.getItem(ACCEPTANCE));
  assert.equal(stored.leftChannel, 'pass');
  assert.equal(stored.updatedAt, '2025-01-31T08:00:00.000Z');
  assert.ok(gate(booth, 'leftChannel', 'pass').classList.contains('active'));
  assert.ok(!gate(booth, 'leftChannel', 'fail').classList.contains('active'));

  await booth.clock.advance(100);
  booth.click(gate(booth, 'rightChannel', 'fail'));
  await booth.clock.advance(100);
  booth.click(gate(booth, 'rightChannel', 'pass'));
  await booth.clock.advance(349);
  assert.equal(reports(booth).length, 0);
  await booth.clock.advance(1);
  assert.equal(reports(booth).length, 1);
  await booth.clock.advance(5000);
  assert.equal(reports(booth).length, 1);

  const request = reports(booth)[0];
  assert.equal(request.path, '/devices/cabin-0001/cabin-acceptance-reports');
  assert.equal(request.headers.get('x-device-secret'), 'secret-0001');
  assert.deepEqual(Object.keys(request.body),
    ['reportScope', 'schemaVersion', 'checkedAt', 'clientBuild', 'checks', 'identityAndCredentialFieldsAbsent']);
  assert.equal(request.body.checkedAt, '2025-01-31T08:00:00.550Z');
  assert.equal(request.body.clientBuild, '0.5.13');
  assert.equal(request.body.checks.leftChannel, 'pass');
  assert.equal(request.body.checks.rightChannel, 'pass');
  assert.equal(booth.state.acceptanceSyncState, 'synced');
  assert.equal(booth.el('acceptanceSync').textContent, '本次验收已同步后台');
});

test('sync states shown while syncing and after a failure', async () => {
  const booth = acceptanceBooth();
  let answer;
  booth.cloud.byDefault('acceptance', () => new Promise((resolve) => { answer = resolve; }));
  booth.click(gate(booth, 'calmSample', 'pass'));
  await booth.clock.advance(350);
  assert.equal(booth.el('acceptanceSync').textContent, '正在同步本次验收…');
  answer({ status: 502 });
  await booth.clock.advance(0);
  assert.equal(booth.state.acceptanceSyncState, 'failed');
  assert.equal(booth.el('acceptanceSync').textContent, '暂未同步，请保持联网后重试');
  assert.equal(booth.toast(), '', 'the failure text is shown nowhere');
});

test('without an enrollment record: verdicts are stored but nothing is synced; the dialog refuses to open', async () => {
  const booth = acceptanceBooth({ enrolled: false });
  booth.click(gate(booth, 'leftChannel', 'fail'));
  await booth.clock.advance(1000);
  assert.equal(JSON.parse(booth.storage.getItem(ACCEPTANCE)).leftChannel, 'fail');
  assert.equal(booth.cloud.calls.length, 0);

  booth.click(booth.el('openAcceptance'));
  await booth.clock.advance(0);
  assert.equal(booth.toast(), '请先激活学习舱');
  assert.equal(booth.el('acceptanceDialog').hasAttribute('open'), false);
  assert.equal(booth.media.length, 0, 'no probe');
});

test('calm-music probe: metadata within 8 s passes, silence for 8 s fails', async () => {
  for (const [name, act, expected] of [
    ['metadata', (audio) => audio.dispatchEvent(new audio.ownerDocument.defaultView.Event('loadedmetadata')), true],
    ['error', (audio) => audio.dispatchEvent(new audio.ownerDocument.defaultView.Event('error')), false],
    ['silence', () => {}, false],
  ]) {
    const booth = acceptanceBooth();
    booth.click(booth.el('openAcceptance'));
    assert.equal(booth.el('acceptanceDialog').hasAttribute('open'), true, name);
    const [audio] = booth.media;
    assert.equal(audio.getAttribute('src'), CALM_URL, name);
    assert.equal(audio.preload, 'metadata', name);
    await booth.clock.advance(7999);
    act(audio);
    await booth.clock.advance(1);
    assert.equal(booth.state.calmResourceReady, expected, name);
    assert.equal(booth.el('checkResource').textContent, expected ? '通过' : '未通过', name);
    assert.equal(audio.hasAttribute('src'), false, `${name}: download stopped`);
    // a late answer changes nothing
    audio.dispatchEvent(new booth.window.Event('loadedmetadata'));
    await booth.clock.advance(350);
    assert.equal(booth.state.calmResourceReady, expected, name);
    assert.equal(reports(booth).length, 1, `${name}: the probe schedules a sync`);
  }
});

test('calm-music preview: 5 s at volume 0.34; a new preview replaces the old; closing stops it', async () => {
  const booth = acceptanceBooth();
  booth.click(booth.el('playCalmSample'));
  await booth.clock.advance(2000);
  const [first] = booth.media;
  assert.equal(first.getAttribute('src'), CALM_URL);
  assert.equal(first.volume, 0.34);
  assert.equal(first.paused, false);

  booth.click(booth.el('playCalmSample'));
  const second = booth.media[1];
  assert.equal(first.paused, true, 'the first pauses at once');
  await booth.clock.advance(4999);
  assert.equal(second.paused, false);
  assert.equal(booth.state.calmPreview, second);
  await booth.clock.advance(1);
  assert.equal(second.paused, true);
  assert.equal(second.hasAttribute('src'), false);
  assert.equal(booth.state.calmPreview, null);

  booth.click(booth.el('playCalmSample'));
  await booth.clock.advance(1000);
  const third = booth.media[2];
  booth.el('acceptanceDialog').close();
  assert.equal(third.paused, true);
  assert.equal(booth.state.calmPreview, null);
});

test('a preview that cannot start shows a toast; one stopped while starting does not', async () => {
  const booth = acceptanceBooth();
  const originalCreate = booth.document.createElement;
  let failWith = null;
  booth.document.createElement = (name) => {
    const element = originalCreate(name);
    if (name === 'audio') element.playAnswer = Promise.reject(failWith);
    return element;
  };
  failWith = new Error('NotAllowedError');
  booth.click(booth.el('playCalmSample'));
  await booth.clock.advance(0);
  assert.equal(booth.toast(), '舒缓音乐无法播放，请检查网络和系统音量');
  assert.equal(booth.state.calmPreview, booth.media[0], 'the failed sample stays until the next one');

  await booth.clock.advance(3000);
  booth.el('toast').textContent = '';
  failWith = new Error('AbortError');
  booth.click(booth.el('playCalmSample'));
  booth.el('acceptanceDialog').close();
  await booth.clock.advance(0);
  assert.equal(booth.toast(), '');
});

class FakeNode {
  constructor(log, kind) { this.log = log; this.kind = kind; }
  connect(target, output = 0, input = 0) { this.log.push([this.kind, target.kind, output, input]); }
}
function fakeAudioContext({ panners }) {
  const contexts = [];
  class FakeAudioContext {
    constructor() {
      this.log = [];
      this.currentTime = 12.5;
      this.destination = new FakeNode(this.log, 'destination');
      this.closed = false;
      contexts.push(this);
      if (panners) {
        this.createStereoPanner = () => Object.assign(new FakeNode(this.log, 'panner'), { pan: { value: 0 } });
      }
    }
    createOscillator() {
      const oscillator = Object.assign(new FakeNode(this.log, 'oscillator'), {
        type: 'sine', frequency: { value: 440 }, listeners: [],
        addEventListener: (type, fn) => oscillator.listeners.push(fn),
        start: (at) => { oscillator.startedAt = at ?? 0; },
        stop: (at) => { oscillator.stopAt = at; },
      });
      this.oscillator = oscillator;
      return oscillator;
    }
    createGain() { this.gain = Object.assign(new FakeNode(this.log, 'gain'), { gain: { value: 1 } }); return this.gain; }
    createChannelMerger(inputs) { this.inputs = inputs; return new FakeNode(this.log, 'merger'); }
    close() { this.closed = true; return Promise.resolve(); }
  }
  return { FakeAudioContext, contexts };
}

test('channel tones: stereo panner where there is one, else one input of a two-input merger', () => {
  const booth = acceptanceBooth();
  const withPanner = fakeAudioContext({ panners: true });
  booth.window.AudioContext = withPanner.FakeAudioContext;
  booth.click(booth.el('playLeftChannel'));
  booth.click(booth.el('playRightChannel'));
  const [left, right] = withPanner.contexts;
  assert.equal(left.oscillator.frequency.value, 520);
  assert.equal(left.oscillator.type, 'sine');
  assert.equal(left.gain.gain.value, 0.055);
  assert.equal(left.oscillator.stopAt, 12.5 + 0.8);
  assert.deepEqual(left.log.map((c) => c.slice(0, 2)), [['oscillator', 'gain'], ['gain', 'panner'], ['panner', 'destination']]);
  assert.deepEqual([left, right].map((c) => c.log.find((x) => x[0] === 'gain')), [['gain', 'panner', 0, 0], ['gain', 'panner', 0, 0]]);
  assert.equal(left.closed, false);
  left.oscillator.listeners.forEach((fn) => fn());
  assert.equal(left.closed, true, 'closed when the tone has ended');

  const merger = fakeAudioContext({ panners: false });
  booth.window.AudioContext = undefined;
  booth.window.webkitAudioContext = merger.FakeAudioContext;
  booth.click(booth.el('playRightChannel'));
  booth.click(booth.el('playLeftChannel'));
  assert.equal(merger.contexts[0].inputs, 2);
  assert.deepEqual(merger.contexts[0].log, [
    ['oscillator', 'gain', 0, 0], ['gain', 'merger', 0, 1], ['merger', 'destination', 0, 0]]);
  assert.deepEqual(merger.contexts[1].log[1], ['gain', 'merger', 0, 0]);

  booth.window.webkitAudioContext = undefined;
  booth.click(booth.el('playLeftChannel'));
  assert.equal(booth.toast(), '当前系统不支持声道试听');
});

test('export: a UTF-8 JSON file through a download link, and a sync beside the pending one', async () => {
  const booth = acceptanceBooth();
  const created = [];
  const events = [];
  booth.window.URL.createObjectURL = (blob) => { created.push(blob); events.push('create'); return 'blob:test/1'; };
  booth.window.URL.revokeObjectURL = (url) => events.push(`revoke ${url}`);
  booth.window.HTMLAnchorElement.prototype.click = function click() {
    events.push(`click ${this.download} ${this.getAttribute('href')} ${this.isConnected}`);
  };
  booth.click(gate(booth, 'leftChannel', 'pass'));
  await booth.clock.advance(200);
  booth.click(booth.el('exportAcceptance'));

  assert.deepEqual(events, ['create', 'click Tavix_学习舱验收_2025-01-31.json blob:test/1 true', 'revoke blob:test/1']);
  assert.equal(booth.document.querySelector('a[download]'), null, 'the link is removed');
  assert.equal(created[0].type, 'application/json');
  const bytes = Buffer.from(await created[0].arrayBuffer());
  const text = bytes.toString('utf8');
  assert.ok(text.startsWith('{\n  "version": "tavix-cabin-acceptance-v1",\n  "status": "locally_ready",\n'));
  assert.ok(text.includes('\n    "leftChannel": "pass",\n'));
  assert.ok(text.includes('"client": "Windows学习舱"'));
  assert.ok(text.endsWith('\n  "identityAndCredentialFieldsAbsent": true,\n' +
    '  "boundary": "仅证明本机连接、耳机声道、两遍连续播放、第二遍舒缓音乐和自动回写的本次验收结果；不包含学生、机构、设备编号、激活密钥或学习效果。"\n}\n'));
  assert.equal(booth.toast(), '脱敏验收报告已导出');

  await booth.clock.advance(0);
  assert.equal(reports(booth).length, 1, 'the export syncs at once');
  await booth.clock.advance(150);
  assert.equal(reports(booth).length, 2, 'and the pending delayed sync still runs');
});
