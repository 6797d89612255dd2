// The booth's screen document in chromium under the booth's content policy:
// initial state, the element catalogue the controller relies on, the code
// input's own validation and the two design preview pages.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { startScreenRig } from './screen-harness.mjs';

let rig;
before(async () => { rig = await startScreenRig(); });
after(async () => { await rig?.close(); });

const CONTROLLER_IDS = [
  'connectionBadge', 'toggleFullscreen',
  'activation', 'waiting', 'training', 'complete',
  'backToScan', 'activationForm', 'cabinActivationCode', 'activationIdentity', 'openAcceptance', 'activationStatus',
  'qr', 'qrExpiry', 'connectionStatus', 'refreshQr',
  'trainingLabel', 'exitTraining', 'wordLab', 'nextStudent',
  'acceptanceDialog', 'acceptanceProgress', 'acceptanceSummary', 'acceptanceSync', 'exportAcceptance',
  'checkPlatform', 'checkCredential', 'checkResource', 'checkContract', 'checkActualRun', 'checkAutomaticSync',
  'playLeftChannel', 'playRightChannel', 'playCalmSample', 'toast',
];

describe('screen document at load', () => {
  test('shows only the waiting screen, keeps the dialog closed and runs without policy refusals', async () => {
    const { page, problems } = await rig.open();
    const state = await page.evaluate(() => ({
      visibleScreens: [...document.querySelectorAll('.screen')]
        .filter((s) => getComputedStyle(s).display !== 'none').map((s) => s.id),
      screens: [...document.querySelectorAll('.screen')].map((s) => s.id),
      dialogOpen: document.getElementById('acceptanceDialog').open,
      build: window.TAVIX_CABIN_BUILD,
      themed: document.body.classList.contains('neural-bluewhite'),
      toastVisible: getComputedStyle(document.getElementById('toast')).opacity,
    }));
    assert.deepEqual(state.screens, ['activation', 'waiting', 'training', 'complete']);
    assert.deepEqual(state.visibleScreens, ['waiting']);
    assert.equal(state.dialogOpen, false);
    assert.match(state.build, /^\d+\.\d+\.\d+$/);
    assert.equal(state.themed, true, 'the theme script runs under the policy');
    assert.equal(state.toastVisible, '0');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('holds every element the controller looks up, each id once', async () => {
    const { page } = await rig.open();
    const counts = await page.evaluate((ids) => Object.fromEntries(
      ids.map((id) => [id, document.querySelectorAll(`[id="${id}"]`).length])), CONTROLLER_IDS);
    for (const id of CONTROLLER_IDS) assert.equal(counts[id], 1, `#${id}`);
    const lookups = await page.evaluate(() => ({
      gates: document.querySelectorAll('[data-acceptance-gate]').length,
      runtimeGates: document.querySelectorAll('[data-runtime-gate="true"]').length,
      submit: document.querySelectorAll('#activationForm button[type="submit"]').length,
      initialQr: document.getElementById('qr').textContent,
      pending: document.querySelector('.online').dataset.state,
      refreshDisabled: document.getElementById('refreshQr').disabled,
    }));
    assert.deepEqual(lookups, {
      gates: 10, runtimeGates: 4, submit: 1,
      initialQr: '正在连接云端…', pending: 'pending', refreshDisabled: false,
    });
    await page.close();
  });

  test('the header shrinks and the player frame fills the rest while training is shown', async () => {
    const { page } = await rig.open('', { viewport: { width: 1280, height: 800 } });
    const before = await page.evaluate(() => document.querySelector('.app-header').getBoundingClientRect().height);
    assert.equal(before, 92);
    await page.evaluate(() => {
      for (const s of document.querySelectorAll('.screen')) s.classList.toggle('hidden', s.id !== 'training');
    });
    const layout = await page.evaluate(() => {
      const box = (el) => el.getBoundingClientRect();
      return {
        header: box(document.querySelector('.app-header')).height,
        bar: box(document.querySelector('.training-bar')).height,
        frameTop: box(document.getElementById('wordLab')).top,
        frameBottom: box(document.getElementById('wordLab')).bottom,
        subtitle: getComputedStyle(document.querySelector('.brand small')).display,
        caption: getComputedStyle(document.querySelector('.training-bar small')).display,
        scrolls: document.getElementById('training').scrollHeight > document.getElementById('training').clientHeight,
      };
    });
    assert.deepEqual(layout, {
      header: 64, bar: 48, frameTop: 112, frameBottom: 800, subtitle: 'none', caption: 'none', scrolls: false,
    });
    await page.close();
  });
});

describe('enrollment code input', () => {
  // Each case types like an installer would; minlength applies to typed values only.
  const cases = [
    { name: 'empty', typed: '', valid: false },
    { name: 'shorter than 20', typed: 'ZQ2-ABCDEFGH-123', valid: false },
    { name: 'exactly 20', typed: 'ZQ2-ABCDEFGH-1234567', valid: true },
    { name: 'full 48-character code', typed: 'ZQ2-AAAAAAAA-BBBBBBBB-CCCCCCCC-DDDDDDDD-EEEEEEEE', valid: true },
    { name: 'longer than 80 is cut at 80', typed: 'Z'.repeat(95), valid: true, keeps: 80 },
  ];

  test('blocks submission by its own validation until 20 to 80 characters are typed', async () => {
    const { page } = await rig.open();
    await page.evaluate(() => {
      for (const s of document.querySelectorAll('.screen')) s.classList.toggle('hidden', s.id !== 'activation');
      window.submits = 0;
      document.getElementById('activationForm').addEventListener('submit', (e) => {
        e.preventDefault();
        window.submits += 1;
      });
    });
    const input = page.locator('#cabinActivationCode');
    for (const c of cases) {
      await input.fill('');
      if (c.typed) await input.pressSequentially(c.typed);
      const result = await page.evaluate(() => {
        const before = window.submits;
        document.querySelector('#activationForm button[type="submit"]').click();
        const field = document.getElementById('cabinActivationCode');
        return {
          valid: document.getElementById('activationForm').checkValidity(),
          submitted: window.submits > before,
          length: field.value.length,
          value: field.value,
        };
      });
      assert.equal(result.valid, c.valid, c.name);
      assert.equal(result.submitted, c.valid, `${c.name}: submit handler ran`);
      assert.equal(result.length, c.keeps ?? c.typed.length, `${c.name}: length`);
    }
    await input.fill('');
    await input.pressSequentially('zq2-lower-case-code-kept');
    assert.equal(await input.inputValue(), 'zq2-lower-case-code-kept', 'upper case is presentation only');
    await page.close();
  });
});

describe('design preview pages', () => {
  test('qa-login shows the undecorated waiting screen', async () => {
    const { page } = await rig.open('qa-login.html');
    const state = await page.evaluate(() => ({
      visible: [...document.querySelectorAll('.screen')].filter((s) => getComputedStyle(s).display !== 'none').map((s) => s.id),
      scenes: document.querySelectorAll('.na-brain').length,
      build: window.TAVIX_CABIN_BUILD ?? null,
    }));
    assert.deepEqual(state, { visible: ['waiting'], scenes: 0, build: null });
    await page.close();
  });

  test('qa-training runs its one inline script and shows the sample player page under the policy', async () => {
    const { page, problems } = await rig.open('qa-training.html');
    const state = await page.evaluate(() => ({
      visible: [...document.querySelectorAll('.screen')].filter((s) => getComputedStyle(s).display !== 'none').map((s) => s.id),
      frameHeight: document.getElementById('wordLab').getBoundingClientRect().height,
    }));
    assert.deepEqual(state.visible, ['training']);
    assert.ok(state.frameHeight > 900);
    const sample = page.frameLocator('#wordLab').locator('body');
    assert.equal((await sample.textContent()).trim(), 'example');
    const look = await sample.evaluate((b) => {
      const cs = getComputedStyle(b);
      return { size: cs.fontSize, color: cs.color, padTop: cs.paddingTop, padBottom: cs.paddingBottom, align: cs.textAlign };
    });
    assert.deepEqual(look, { size: '48px', color: 'rgb(0, 0, 128)', padTop: '80px', padBottom: '80px', align: 'center' });
    // The preview's theme path lies outside the asset set and answers with the
    // screen document; nothing else may be refused.
    assert.deepEqual(problems.filter((p) => !/Unexpected token '<'/.test(p)), []);
    await page.close();
  });
});
