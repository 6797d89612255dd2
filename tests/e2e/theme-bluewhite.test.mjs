// The blue-and-white theme layer in chromium, on the booth's screen document
// under the booth's content policy.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { startScreenRig } from './screen-harness.mjs';

const SLOGAN = '把单词“存”入大脑';

let rig;
before(async () => { rig = await startScreenRig(); });
after(async () => { await rig?.close(); });

const themeState = (page) => page.evaluate(() => ({
  scenes: document.querySelectorAll('.na-brain').length,
  toggles: [...document.querySelectorAll('.na-motion-toggle')].map((t) => ({
    text: t.textContent,
    pressed: t.getAttribute('aria-pressed'),
    label: t.getAttribute('aria-label'),
    after: t.previousElementSibling?.id ?? null,
  })),
  paused: document.body.classList.contains('na-motion-paused'),
  imageAnimation: (() => {
    const cs = getComputedStyle(document.querySelector('#waiting .na-brain-image'));
    return { name: cs.animationName, state: cs.animationPlayState };
  })(),
  diagnostics: window.VELMO_VISUAL_DIAGNOSTICS(),
}));

const runThemeAgain = (page) => page.addScriptTag({ url: 'bluewhite.js?v=20261029-bluewhite-v1' });

// Stands in for the window being minimised: the engine reports the page hidden.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

const RUNNING = { text: '静态', pressed: 'false', label: '关闭背景动效' };
const PAUSED = { text: '动态', pressed: 'true', label: '开启背景动效' };
const toggleLook = (t) => ({ text: t.text, pressed: t.pressed, label: t.label });

describe('theme layer in the booth', () => {
  test('decorates the cabin: client kind, slogan, two scenes, two toggles in their hosts', async () => {
    const { page, problems } = await rig.open();
    const dom = await page.evaluate(() => {
      const title = document.querySelector('#waiting .waiting-copy h1');
      return {
        bodyClasses: [...document.body.classList],
        client: document.body.dataset.neuralClient,
        title: title.textContent,
        sloganClass: title.classList.contains('na-slogan'),
        waitingScene: document.querySelector('.waiting-copy').firstElementChild.className,
        trainingScene: document.getElementById('training').lastElementChild.className,
        sceneChildren: [...document.querySelector('.na-brain').children].map((c) => `${c.tagName.toLowerCase()}.${c.className}`),
        sceneHidden: [...document.querySelectorAll('.na-brain')].every((s) => s.getAttribute('aria-hidden') === 'true'),
        hidden: ['.eyebrow', '.session-label', '.waiting-steps'].map((s) => getComputedStyle(document.querySelector(`#waiting ${s}`)).display),
        qrRefreshColour: getComputedStyle(document.getElementById('refreshQr')).backgroundColor,
      };
    });
    assert.deepEqual(dom, {
      bodyClasses: ['neural-bluewhite'],
      client: 'cabin',
      title: SLOGAN,
      sloganClass: true,
      waitingScene: 'na-brain',
      trainingScene: 'na-brain na-training-scene',
      sceneChildren: ['div.na-orbit na-orbit-one', 'div.na-orbit na-orbit-two', 'div.na-brain-image', 'i.na-pulse', 'i.na-pulse', 'i.na-pulse'],
      sceneHidden: true,
      hidden: ['none', 'none', 'none'],
      qrRefreshColour: 'rgb(45, 91, 227)',
    });
    const state = await themeState(page);
    assert.deepEqual(state.toggles.map((t) => t.after), ['toggleFullscreen', 'exitTraining']);
    assert.deepEqual(state.toggles.map(toggleLook), [RUNNING, RUNNING]);
    assert.deepEqual(state.diagnostics, { theme: 'bluewhite', scenes: 2, canvasCount: 0, timers: 0, paused: false, slogan: SLOGAN });
    assert.equal(state.imageAnimation.name, 'na-float');
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('running the theme script again leaves one set of decorations and one set of listeners', async () => {
    const { page, problems } = await rig.open();
    await runThemeAgain(page);
    await runThemeAgain(page);
    let state = await themeState(page);
    assert.equal(state.scenes, 2);
    assert.equal(state.toggles.length, 2);
    assert.deepEqual(state.toggles.map((t) => t.after), ['toggleFullscreen', 'exitTraining']);
    assert.equal(state.diagnostics.scenes, 2);

    // A pause chosen on the current layer must survive the page events that
    // the replaced layers used to listen to.
    await page.locator('.na-motion-toggle').first().click();
    await setHidden(page, false);
    await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pageshow')));
    state = await themeState(page);
    assert.equal(state.paused, true);
    assert.deepEqual(state.toggles.map(toggleLook), [PAUSED, PAUSED]);
    assert.deepEqual(problems, []);
    await page.close();
  });

  test('one toggle press pauses and resumes the animation behind both toggles', async () => {
    const { page } = await rig.open();
    await page.locator('.header-actions .na-motion-toggle').click();
    let state = await themeState(page);
    assert.deepEqual(state.toggles.map(toggleLook), [PAUSED, PAUSED]);
    assert.equal(state.diagnostics.paused, true);
    assert.equal(state.imageAnimation.state, 'paused');

    // The training bar's toggle answers too, even while its screen is hidden.
    await page.evaluate(() => document.querySelector('.training-bar .na-motion-toggle').click());
    state = await themeState(page);
    assert.deepEqual(state.toggles.map(toggleLook), [RUNNING, RUNNING]);
    assert.equal(state.imageAnimation.state, 'running');
    await page.close();
  });

  test('a hidden page pauses whatever the toggles say and resumes when shown', async () => {
    const { page } = await rig.open();
    await setHidden(page, true);
    let state = await themeState(page);
    assert.equal(state.paused, true);
    assert.deepEqual(state.toggles.map(toggleLook), [PAUSED, PAUSED]);
    await setHidden(page, false);
    state = await themeState(page);
    assert.equal(state.paused, false);
    assert.deepEqual(state.toggles.map(toggleLook), [RUNNING, RUNNING]);

    // After dispose the layer no longer follows the page's visibility.
    await page.evaluate(() => window.__naVisualController.dispose());
    await setHidden(page, true);
    assert.equal((await themeState(page)).paused, false);
    await page.close();
  });

  test('with reduced motion both toggles read 动态 and a press keeps the animation off', async () => {
    const { page } = await rig.open('', { reducedMotion: 'reduce' });
    let state = await themeState(page);
    assert.deepEqual(state.toggles.map(toggleLook), [PAUSED, PAUSED]);
    assert.equal(state.imageAnimation.name, 'none');
    assert.equal(state.diagnostics.paused, true);

    await page.locator('.header-actions .na-motion-toggle').click();
    state = await themeState(page);
    assert.deepEqual(state.toggles.map(toggleLook), [PAUSED, PAUSED]);
    assert.equal(state.imageAnimation.name, 'none');

    // The preference changing while the booth runs is followed at once.
    await page.locator('.header-actions .na-motion-toggle').click();
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    await page.waitForFunction(() => !document.body.classList.contains('na-motion-paused'));
    state = await themeState(page);
    assert.deepEqual(state.toggles.map(toggleLook), [RUNNING, RUNNING]);
    assert.equal(state.imageAnimation.name, 'na-float');
    await page.close();
  });

  test('never overrides class hidden and never takes pointer input', async () => {
    const { page } = await rig.open();
    const result = await page.evaluate(() => {
      document.querySelectorAll('.na-motion-toggle').forEach((t) => t.classList.add('hidden'));
      document.querySelector('.waiting-copy').classList.add('hidden');
      const shownHidden = [...document.querySelectorAll('.hidden')]
        .filter((el) => getComputedStyle(el).display !== 'none')
        .map((el) => el.id || el.className);
      document.querySelector('.waiting-copy').classList.remove('hidden');
      const decorations = [...document.querySelectorAll('.na-brain, .na-brain *')];
      const pointer = [...new Set(decorations.map((el) => getComputedStyle(el).pointerEvents))];
      const scene = document.querySelector('#waiting .na-brain').getBoundingClientRect();
      const hit = document.elementFromPoint(scene.left + scene.width / 2, scene.top + scene.height / 3);
      return { shownHidden, pointer, hitIsDecoration: Boolean(hit?.closest('.na-brain')) };
    });
    assert.deepEqual(result, { shownHidden: [], pointer: ['none'], hitIsDecoration: false });
    await page.close();
  });

  test('keyboard focus: inputs keep the base ring, buttons get the theme ring', async () => {
    const { page } = await rig.open();
    await page.evaluate(() => {
      for (const s of document.querySelectorAll('.screen')) s.classList.toggle('hidden', s.id !== 'activation');
    });
    await page.focus('#cabinActivationCode');
    await page.keyboard.press('Tab');
    const rings = await page.evaluate(() => {
      const ring = (el) => { const cs = getComputedStyle(el); return `${cs.outlineWidth} ${cs.outlineStyle} ${cs.outlineColor} ${cs.outlineOffset}`; };
      const button = document.activeElement;
      const input = document.getElementById('cabinActivationCode');
      const buttonRing = ring(button);
      input.focus();
      return { button: button.getAttribute('type'), buttonRing, inputRing: ring(input) };
    });
    assert.deepEqual(rings, {
      button: 'submit',
      buttonRing: '2px solid rgb(45, 91, 227) 3px',
      inputRing: '3px solid rgb(118, 96, 223) 3px',
    });
    await page.close();
  });

  test('the brain picture is the 1376 × 1143 transparent WebP of the asset set', async () => {
    const { page } = await rig.open();
    const picture = await page.evaluate(async () => {
      const url = getComputedStyle(document.querySelector('.na-brain-image')).backgroundImage.slice(5, -2);
      const img = new Image();
      img.src = url;
      await img.decode();
      const canvas = document.createElement('canvas');
      canvas.width = img.naturalWidth;
      canvas.height = img.naturalHeight;
      const ctx = canvas.getContext('2d');
      ctx.drawImage(img, 0, 0);
      return {
        path: new URL(url).pathname,
        width: img.naturalWidth,
        height: img.naturalHeight,
        cornerAlpha: ctx.getImageData(0, 0, 1, 1).data[3],
        centreAlpha: ctx.getImageData(img.naturalWidth / 2, img.naturalHeight / 2, 1, 1).data[3],
      };
    });
    assert.deepEqual(picture, { path: '/neural-brain.webp', width: 1376, height: 1143, cornerAlpha: 0, centreAlpha: 255 });
    await page.close();
  });
});
