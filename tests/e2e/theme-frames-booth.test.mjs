// What the theme's decorations look like in the real booth window, held at
// fixed moments of their animation, against reference pictures of the same
// moments. The references were taken from the booth before its animations
// were resampled for a cheaper idle screen, so a change to the decorations'
// look, timing or tint shows up here; small differences along edges
// (anti-aliasing) are allowed.
//
// Regenerate the references (only when the look is meant to change):
//   TAVIX_WRITE_THEME_FRAMES=1 tools/with-display.sh node --test tests/e2e/theme-frames-booth.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { root } from './screen-harness.mjs';
import { sizeWindow } from './lib/window-size.mjs';

const run = promisify(execFile);
const driver = new URL('./lib/booth.mjs', import.meta.url);
const boothPresent = existsSync(driver) && existsSync((await import(driver)).boothBinary);
const references = join(root, 'tests', 'e2e', 'reference', 'theme-frames');
const writing = process.env.TAVIX_WRITE_THEME_FRAMES === '1';

// Moments (ms into the animations; all on the 100 ms grid) for each screen,
// and last 'rest': every animation taken off, as with reduced motion.
const FRAMES = [
  { screen: 'waiting', scene: '#waiting .waiting-copy > .na-brain', moments: [0, 1300, 2700, 4000, 6100, 'rest'] },
  { screen: 'training', scene: '#training > .na-training-scene', moments: [900, 3400, 5000, 'rest'] },
];
// The pictures are compared at half size; a pixel differs when a channel
// is more than 6 % off, and at most 0.5 % of the pixels may differ.
const FUZZ = '6%';
const MAX_DIFFERING = 0.005;

// Shows one screen, holds every animation at `moment` and returns the
// scene's box in page pixels.
const HOLD = (screen, scene, moment) => {
  for (const s of document.querySelectorAll('.screen')) s.classList.toggle('hidden', s.id !== screen);
  for (const animation of document.getAnimations()) {
    if (moment === 'rest') animation.cancel();
    else {
      animation.pause();
      animation.currentTime = moment;
    }
  }
  const box = document.querySelector(scene).getBoundingClientRect();
  return { x: Math.round(box.x), y: Math.round(box.y), width: Math.round(box.width), height: Math.round(box.height) };
};

async function differingShare(a, b) {
  // compare prints the count of differing pixels on stderr and exits 1 when there are any.
  const { stderr } = await run('compare', ['-metric', 'AE', '-fuzz', FUZZ, a, b, 'null:']).catch((error) => error);
  const { stdout } = await run('identify', ['-format', '%w %h', a]);
  const [w, h] = stdout.split(' ').map(Number);
  return Number(stderr.trim().split(' ')[0]) / (w * h);
}

test('the decorations look as before at rest and at fixed moments of their animation',
  { skip: !boothPresent && 'the booth program is not built in this checkout' }, async () => {
    const { launchBooth } = await import(driver);
    const booth = await launchBooth();
    const work = await mkdtemp(join(tmpdir(), 'tavix-theme-frames-'));
    try {
      await booth.waitFor(`document.readyState === 'complete' && typeof window.VELMO_VISUAL_DIAGNOSTICS === 'function'`,
        { timeout: 15000 });
      await sizeWindow(booth, 1366, 768);
      if (writing) await mkdir(references, { recursive: true });
      const failures = [];
      for (const { screen, scene, moments } of FRAMES) {
        for (const moment of moments) {
          const name = `${screen}-${moment}`;
          const box = await booth.evaluate(HOLD, screen, scene, moment);
          // Two engine frames for the held state to reach the window.
          await booth.evaluate('new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true))))');
          const shot = await booth.screenshot(join(work, `${name}-full.png`));
          const cropped = join(writing ? references : work, `${name}.png`);
          await run('convert', [shot, '-crop', `${box.width}x${box.height}+${box.x}+${box.y}`, '+repage',
            '-resize', '50%', '-strip', '-define', 'png:compression-level=9', cropped]);
          if (writing) continue;
          const share = await differingShare(cropped, join(references, `${name}.png`));
          if (share > MAX_DIFFERING) failures.push(`${name}: ${(share * 100).toFixed(2)} % of the pixels differ`);
        }
      }
      assert.deepEqual(failures, []);
    } finally {
      await booth.close();
      await rm(work, { recursive: true, force: true });
    }
  });
