// The dark alternate theme, swapped in over the booth's screen document in
// chromium: its decorations, its toggle and its canvas drawing loop.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { root, startScreenRig } from './screen-harness.mjs';

let rig;
before(async () => { rig = await startScreenRig(); });
after(async () => { await rig?.close(); });

async function openWithAlternate(options) {
  const opened = await rig.open('', options);
  await opened.page.addStyleTag({ url: 'neural-a.css' });
  await opened.page.addScriptTag({ url: 'neural-a.js' });
  return opened;
}

const diagnostics = (page) => page.evaluate(() => window.VELMO_VISUAL_DIAGNOSTICS());

describe('alternate theme', () => {
  test('replaces the active theme decorations with one canvas scene and one header toggle', async () => {
    const { page, problems } = await openWithAlternate();
    const dom = await page.evaluate(() => ({
      bodyClasses: [...document.body.classList].sort(),
      client: document.body.dataset.neuralClient,
      title: document.querySelector('#waiting .waiting-copy h1').textContent,
      scenes: [...document.querySelectorAll('.na-brain')].map((s) => [...s.children].map((c) => c.className)),
      toggles: [...document.querySelectorAll('.na-motion-toggle')].map((t) => [t.parentElement.className, t.textContent,
        t.getAttribute('aria-pressed'), t.getAttribute('aria-label')]),
      paper: getComputedStyle(document.body).getPropertyValue('--paper').trim(),
    }));
    assert.deepEqual(dom, {
      bodyClasses: ['neural-a', 'neural-bluewhite'],
      client: 'cabin',
      title: '把单词“存”如大脑！',
      scenes: [['na-orbit na-orbit-one', 'na-orbit na-orbit-two', 'na-brain-image', 'na-synapses']],
      toggles: [['header-actions', '静态', 'false', '关闭背景动效']],
      paper: '#061316',
    });
    const d = await diagnostics(page);
    assert.deepEqual({ theme: d.theme, canvases: d.canvases, maxFps: d.maxFps, maxNodesPerCanvas: d.maxNodesPerCanvas },
      { theme: 'A-green', canvases: 1, maxFps: 21, maxNodesPerCanvas: 24 });
    assert.deepEqual(problems, []);
    await mkdir(join(root, 'artifacts', 'screens'), { recursive: true });
    await page.screenshot({ path: join(root, 'artifacts', 'screens', 'neural-a-waiting-1920.png') });
    await page.close();
  });

  test('draws within its frame budget without growing, and stops while paused', async () => {
    const { page } = await openWithAlternate();
    const sample = await page.evaluate(async () => {
      const first = window.VELMO_VISUAL_DIAGNOSTICS();
      const start = performance.now();
      // Let the engine deliver a good number of animation frames.
      for (let i = 0; i < 40; i += 1) await new Promise((ok) => requestAnimationFrame(ok));
      const elapsed = performance.now() - start;
      const last = window.VELMO_VISUAL_DIAGNOSTICS();
      const canvas = document.querySelector('.na-synapses');
      const box = canvas.getBoundingClientRect();
      const ctx = canvas.getContext('2d');
      const pixels = ctx.getImageData(0, 0, canvas.width, canvas.height).data;
      let lit = 0;
      for (let i = 3; i < pixels.length; i += 4) if (pixels[i] > 0) lit += 1;
      return {
        drawings: last.frames - first.frames,
        elapsed,
        running: !last.paused,
        canvasCount: document.querySelectorAll('canvas.na-synapses').length,
        ratio: canvas.width / box.width,
        lit,
      };
    });
    assert.ok(sample.running);
    assert.ok(sample.drawings >= 1, 'the loop draws');
    assert.ok(sample.drawings <= Math.floor(sample.elapsed / 48) + 1,
      `${sample.drawings} drawings in ${sample.elapsed.toFixed(0)} ms exceed one per 48 ms`);
    assert.equal(sample.canvasCount, 1);
    assert.ok(Math.abs(sample.ratio - 1) < 0.01, 'device pixel ratio 1 at the default viewport');
    assert.ok(sample.lit > 0, 'points are drawn');

    await page.locator('.na-motion-toggle').click();
    const paused = await page.evaluate(async () => {
      const before = window.VELMO_VISUAL_DIAGNOSTICS();
      for (let i = 0; i < 10; i += 1) await new Promise((ok) => requestAnimationFrame(ok));
      const after = window.VELMO_VISUAL_DIAGNOSTICS();
      return { paused: after.paused, drawn: after.frames - before.frames,
        bodyPaused: document.body.classList.contains('na-motion-paused'),
        text: document.querySelector('.na-motion-toggle').textContent };
    });
    assert.deepEqual(paused, { paused: true, drawn: 0, bodyPaused: true, text: '动态' });

    // pagehide stops the loop even when unpaused; pageshow restarts it.
    await page.locator('.na-motion-toggle').click();
    const resumed = await page.evaluate(async () => {
      window.dispatchEvent(new PageTransitionEvent('pagehide'));
      const afterHide = window.VELMO_VISUAL_DIAGNOSTICS().paused;
      window.dispatchEvent(new PageTransitionEvent('pageshow'));
      return { afterHide, afterShow: window.VELMO_VISUAL_DIAGNOSTICS().paused };
    });
    assert.deepEqual(resumed, { afterHide: true, afterShow: false });
    await page.close();
  });

  test('reduced motion keeps the loop off; a hidden page pauses without changing the toggle text', async () => {
    const { page } = await openWithAlternate({ reducedMotion: 'reduce' });
    assert.equal((await diagnostics(page)).paused, true);
    assert.equal(await page.locator('.na-motion-toggle').textContent(), '动态');
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    await page.waitForFunction(() => !window.VELMO_VISUAL_DIAGNOSTICS().paused);

    const hidden = await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
      return {
        paused: window.VELMO_VISUAL_DIAGNOSTICS().paused,
        bodyPaused: document.body.classList.contains('na-motion-paused'),
        text: document.querySelector('.na-motion-toggle').textContent,
      };
    });
    assert.deepEqual(hidden, { paused: true, bodyPaused: true, text: '静态' });
    await page.close();
  });
});
