// The device acceptance in chromium against the local cloud simulator: the
// dialog's automatic checks and verdicts, the synchronised report, real Web
// Audio channel tones (with and without stereo panners), the calm-music probe
// and preview on the simulator's MP3, and the exported report file.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { startControllerRig } from './lib/controller-rig.mjs';

let rig;
let sim;
let page;
const problems = [];

// Renders every tone the booth builds through chromium's Web Audio engine
// offline, into a two-channel buffer whose channels are measured separately;
// no timer or audio device is involved. Media elements that play are noted.
const AUDIO_TAP = `(() => {
  window.__tones = [];
  window.__media = [];
  const realPlay = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function play() { window.__media.push(this); return realPlay.call(this); };
  if (window.__noPanner) delete BaseAudioContext.prototype.createStereoPanner;
  class RenderedAudioContext extends OfflineAudioContext {
    constructor() {
      super(2, 48000, 48000);
      const tone = { peak: null, closed: false };
      window.__tones.push(tone);
      this.close = () => { tone.closed = true; return Promise.resolve(); };
      queueMicrotask(() => this.startRendering().then((buffer) => {
        tone.peak = [0, 1].map((channel) => buffer.getChannelData(channel).reduce((m, v) => Math.max(m, Math.abs(v)), 0));
        tone.seconds = buffer.getChannelData(0).findLastIndex((v) => v !== 0) / 48000;
      }));
    }
  }
  window.AudioContext = RenderedAudioContext;
})();`;

const text = (target, id) => target.locator(`#${id}`).textContent();
const qrShown = (target) => target.waitForFunction(() => document.querySelector('#qr canvas') &&
  document.getElementById('connectionStatus').dataset.state === 'ready', null, { timeout: 20000 });

async function until(condition, timeout = 10000) {
  const deadline = Date.now() + timeout;
  while (!condition()) {
    if (Date.now() > deadline) throw new Error(`not reached within ${timeout} ms: ${condition}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// A booth page of the enrolled rig, its dialog open. The dialog's opener sits on
// the enrollment screen, which an enrolled booth does not show.
async function openBooth({ noPanner = false, clock = false } = {}) {
  const target = await rig.context.newPage();
  target.on('pageerror', (error) => problems.push(`pageerror: ${error.message}`));
  if (noPanner) await target.addInitScript('window.__noPanner = true;');
  await target.addInitScript(AUDIO_TAP);
  if (clock) await target.clock.install();
  await target.goto(rig.url, { waitUntil: 'load' });
  return target;
}
const openDialog = (target) => target.evaluate(() => document.getElementById('openAcceptance').click());

before(async () => {
  rig = await startControllerRig({ simulator: { player: { pace: 'fast' } } });
  sim = rig.sim;
  page = await openBooth();
  await page.waitForFunction(() => !document.getElementById('activation').classList.contains('hidden'));

  await openDialog(page);
  assert.equal(await text(page, 'toast'), '请先激活学习舱');
  assert.equal(await page.locator('#acceptanceDialog').evaluate((d) => d.open), false);

  const { code } = sim.control.createEnrollmentCode({ deviceLabel: '二号舱' });
  await page.locator('#cabinActivationCode').fill(code);
  await page.locator('#activationForm button[type="submit"]').click();
  await qrShown(page);
});
after(() => rig?.close());

test('opening the dialog: automatic checks, probe of the calm music, 4 / 11', async () => {
  await openDialog(page);
  await page.waitForFunction(() => document.getElementById('checkResource').dataset.state !== 'unknown');
  assert.equal(await page.locator('#acceptanceDialog').evaluate((d) => d.open), true);
  const indicators = await page.$$eval('.check-item b', (items) => items.map((b) => `${b.id}:${b.textContent}`));
  assert.deepEqual(indicators, ['checkPlatform:通过', 'checkCredential:通过', 'checkResource:通过', 'checkContract:通过',
    'checkActualRun:待验收', 'checkAutomaticSync:待验收']);
  assert.equal(await text(page, 'acceptanceProgress'), '4 / 11');
  assert.equal(await text(page, 'acceptanceSummary'), '完成耳机试听和一轮真实训练后即可收口');
  assert.deepEqual(await page.$$eval('[data-runtime-gate]', (buttons) => buttons.map((b) => b.disabled)), [true, true, true, true]);
  await until(() => sim.control.reports().some((r) => r.body.checks.calmAudioResource === 'pass'));
});

test('three verdicts in a burst go out as one report', async () => {
  await page.waitForTimeout(500);
  const before = sim.control.reports().length;
  await page.evaluate(() => {
    const gate = (name, result) => document.querySelector(`[data-acceptance-gate="${name}"][data-acceptance-result="${result}"]`);
    gate('leftChannel', 'pass').click();
    gate('rightChannel', 'fail').click();
    gate('rightChannel', 'pass').click();
    // a runtime gate stays shut before a real run
    gate('roundTwoMusic', 'pass').click();
  });
  await until(() => sim.control.reports().length > before);
  await page.waitForTimeout(1000);
  const reports = sim.control.reports().slice(before);
  assert.equal(reports.length, 1);
  const { body } = reports[0];
  assert.deepEqual(Object.keys(body),
    ['reportScope', 'schemaVersion', 'checkedAt', 'clientBuild', 'checks', 'identityAndCredentialFieldsAbsent']);
  assert.equal(body.checks.leftChannel, 'pass');
  assert.equal(body.checks.rightChannel, 'pass');
  assert.equal(body.checks.roundTwoMusic, 'unknown');
  assert.equal(await text(page, 'acceptanceSync'), '本次验收已同步后台');
  assert.equal(await text(page, 'acceptanceProgress'), '6 / 11');
  const stored = await page.evaluate(() => localStorage.getItem('tavix-cabin-acceptance-v1'));
  assert.match(stored, /^\{"leftChannel":"pass","rightChannel":"pass","calmSample":"unknown",.*"updatedAt":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z"\}$/);
});

async function playTone(target, side) {
  const index = await target.evaluate(() => window.__tones.length);
  await target.locator(side === 'left' ? '#playLeftChannel' : '#playRightChannel').click();
  await target.waitForFunction((i) => window.__tones[i]?.closed && window.__tones[i].peak, index, { timeout: 5000 });
  return target.evaluate((i) => window.__tones[i], index);
}

test('channel tones reach only their own ear, with panners and through a two-input merger', async () => {
  const noPanner = await openBooth({ noPanner: true });
  await qrShown(noPanner);
  await openDialog(noPanner);
  for (const [target, name] of [[page, 'stereo panner'], [noPanner, 'channel merger']]) {
    const left = await playTone(target, 'left');
    const right = await playTone(target, 'right');
    const [leftOfLeft, rightOfLeft] = left.peak;
    const [leftOfRight, rightOfRight] = right.peak;
    assert.ok(leftOfLeft > 0.05 && leftOfLeft < 0.06 && rightOfLeft < 1e-6, `${name}, left tone: ${left.peak}`);
    assert.ok(rightOfRight > 0.05 && rightOfRight < 0.06 && leftOfRight < 1e-6, `${name}, right tone: ${right.peak}`);
    assert.ok(Math.abs(left.seconds - 0.8) < 0.01, `${name}: the tone lasts 0.8 s (${left.seconds})`);
  }
  assert.equal(await noPanner.evaluate(() => typeof new AudioContext().createStereoPanner), 'undefined');
  assert.equal(await page.evaluate(() => typeof new AudioContext().createStereoPanner), 'function');
  await noPanner.close();
});

test('calm-music preview plays the cloud file for 5 s; a second replaces it; closing the dialog stops it', async () => {
  const playing = (i) => page.evaluate((n) => !window.__media[n].paused, i);
  await page.locator('#playCalmSample').click();
  await page.waitForFunction(() => window.__media[0] && !window.__media[0].paused && window.__media[0].currentTime > 0);
  const first = await page.evaluate(() => ({ src: window.__media[0].currentSrc, volume: window.__media[0].volume }));
  assert.equal(first.src, new URL('audio/calm-trial-c-v1.mp3?v=2', sim.wordLabUrl).href);
  assert.equal(first.volume, 0.34);

  await page.locator('#playCalmSample').click();
  await page.waitForFunction(() => window.__media[1] && !window.__media[1].paused);
  assert.equal(await playing(0), false, 'the first preview paused');
  await page.waitForTimeout(4000);
  assert.equal(await playing(1), true);
  await page.waitForFunction(() => window.__media[1].paused, null, { timeout: 3000 });
  assert.equal(await page.evaluate(() => window.__media[1].hasAttribute('src')), false);

  await page.locator('#playCalmSample').click();
  await page.waitForFunction(() => window.__media[2] && !window.__media[2].paused);
  await page.keyboard.press('Escape');
  assert.equal(await page.locator('#acceptanceDialog').evaluate((d) => d.open), false);
  // the dialog's close event stops the sample
  await page.waitForFunction(() => window.__media[2].paused, null, { timeout: 1000 });
});

test('a calm-music file that never answers fails the probe after 8 s', async () => {
  sim.control.addFaults({ endpoint: 'calmMusic', kind: 'hang' });
  const clocked = await openBooth({ clock: true });
  await qrShown(clocked);
  // from here on the page's time moves only when the test moves it
  await clocked.clock.pauseAt(await clocked.evaluate(() => Date.now() + 1000));
  await openDialog(clocked);
  await clocked.clock.runFor(7990);
  assert.equal(await clocked.locator('#checkResource').getAttribute('data-state'), 'unknown');
  await clocked.clock.runFor(10);
  await clocked.waitForFunction(() => document.getElementById('checkResource').dataset.state === 'fail');
  assert.equal(await text(clocked, 'checkResource'), '未通过');
  assert.equal(await text(clocked, 'acceptanceSummary'), '存在未通过项目，请整改后重测');
  sim.control.clearFaults('calmMusic');
  await clocked.close();
});

test('export: a UTF-8 JSON file named by the UTC date, and a sync at once', async () => {
  await openDialog(page);
  await page.waitForFunction(() => document.getElementById('checkResource').dataset.state === 'pass');
  await page.waitForTimeout(500);
  const before = sim.control.reports().length;
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('#exportAcceptance').click()]);
  const today = new Date().toISOString().slice(0, 10);
  assert.equal(download.suggestedFilename(), `Tavix_学习舱验收_${today}.json`);
  const bytes = await readFile(await download.path());
  const textOfFile = bytes.toString('utf8');
  const report = JSON.parse(textOfFile);
  assert.equal(textOfFile, `${JSON.stringify(report, null, 2)}\n`);
  assert.ok(bytes.includes(Buffer.from('"client": "Windows学习舱"', 'utf8')));
  assert.deepEqual(Object.keys(report), ['version', 'status', 'checkedAt', 'product', 'client', 'build', 'checks',
    'identityAndCredentialFieldsAbsent', 'boundary']);
  assert.equal(report.build, '0.5.13');
  assert.equal(report.checks.leftChannel, 'pass');
  assert.equal(await text(page, 'toast'), '脱敏验收报告已导出');
  await until(() => sim.control.reports().length > before);
  assert.deepEqual(problems, []);
});
