// The theme layer in the real booth window (WebKitGTK under the host's own
// content policy): the brain scenes, both motion toggles and the slogan.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { root } from './screen-harness.mjs';

const driver = new URL('./lib/booth.mjs', import.meta.url);

const THEME_STATE = `(() => ({
  ready: document.readyState === 'complete' && typeof window.VELMO_VISUAL_DIAGNOSTICS === 'function',
  bodyClass: document.body.className,
  client: document.body.getAttribute('data-neural-client'),
  scenes: document.querySelectorAll('.na-brain').length,
  trainingScenes: document.querySelectorAll('#training > .na-brain.na-training-scene').length,
  toggles: Array.from(document.querySelectorAll('.na-motion-toggle'), (t) => (t.previousElementSibling || {}).id || null),
  title: (document.querySelector('#waiting .waiting-copy h1') || {}).textContent,
  imageUrl: getComputedStyle(document.querySelector('.na-brain-image') || document.body).backgroundImage,
  diagnostics: typeof window.VELMO_VISUAL_DIAGNOSTICS === 'function' ? window.VELMO_VISUAL_DIAGNOSTICS() : null,
}))()`;

// The driver and the program come from the host build; without them there
// is no booth window to look at.
const boothPresent = existsSync(driver) && existsSync((await import(driver)).boothBinary);

test('the booth window shows the theme: two scenes, two toggles and the slogan',
  { skip: !boothPresent && 'the booth program is not built in this checkout' }, async () => {
    const { launchBooth } = await import(driver);
    const booth = await launchBooth();
    try {
      await booth.waitFor(`document.readyState === 'complete' && typeof window.VELMO_VISUAL_DIAGNOSTICS === 'function'`,
        { timeout: 15000 });
      const state = await booth.evaluate(THEME_STATE);
      assert.ok(state?.ready, 'the screen document finished loading with the theme script');
      assert.match(state.bodyClass, /\bneural-bluewhite\b/);
      assert.equal(state.client, 'cabin');
      assert.equal(state.scenes, 2);
      assert.equal(state.trainingScenes, 1);
      assert.deepEqual(state.toggles, ['toggleFullscreen', 'exitTraining']);
      assert.equal(state.title, '把单词“存”入大脑');
      assert.match(state.imageUrl, /neural-brain\.webp/);
      assert.deepEqual(
        { theme: state.diagnostics.theme, scenes: state.diagnostics.scenes, canvasCount: state.diagnostics.canvasCount, timers: state.diagnostics.timers },
        { theme: 'bluewhite', scenes: 2, canvasCount: 0, timers: 0 });

      const shots = join(root, 'artifacts', 'screens');
      await mkdir(shots, { recursive: true });
      await booth.screenshot(join(shots, 'booth-window.png'));

      // The same engine lays the training screen out: 64 px header, 48 px bar,
      // the player frame beside the training scene down to the bottom edge.
      const training = await booth.evaluate(() => {
        for (const s of document.querySelectorAll('.screen')) s.classList.toggle('hidden', s.id !== 'training');
        const box = (sel) => document.querySelector(sel).getBoundingClientRect();
        return {
          header: box('.app-header').height,
          bar: box('.training-bar').height,
          frameTop: box('#wordLab').top,
          frameBottomGap: Math.round(window.innerHeight - box('#wordLab').bottom),
          sceneLeftOfFrame: box('.na-training-scene').left >= box('#wordLab').right,
          pointer: getComputedStyle(document.querySelector('.na-training-scene')).pointerEvents,
        };
      });
      assert.deepEqual(training, { header: 64, bar: 48, frameTop: 112, frameBottomGap: 0, sceneLeftOfFrame: true, pointer: 'none' });
      await booth.screenshot(join(shots, 'booth-training.png'));
    } finally {
      await booth.close();
    }
  });
