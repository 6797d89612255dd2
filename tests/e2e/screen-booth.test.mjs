// The training design preview inside the real booth window: its one inline
// script is allowed by the host's hash table and the sample player page shows
// in the frame although the policy frames only the cloud origin.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { root } from './screen-harness.mjs';

const driver = new URL('./lib/booth.mjs', import.meta.url);
const boothPresent = existsSync(driver) && existsSync((await import(driver)).boothBinary);

test('qa-training in the booth shows the training screen with the sample page',
  { skip: !boothPresent && 'the booth program is not built in this checkout' }, async () => {
    const { launchBooth } = await import(driver);
    const booth = await launchBooth();
    try {
      await booth.evaluate("location.assign('/qa-training.html')");
      await booth.waitFor(`location.pathname === '/qa-training.html' && document.readyState === 'complete' &&
        (document.getElementById('wordLab').contentDocument?.body?.textContent ?? '') === 'example'`, { timeout: 15000 });
      const state = await booth.evaluate(() => ({
        visible: [...document.querySelectorAll('.screen')]
          .filter((s) => getComputedStyle(s).display !== 'none').map((s) => s.id),
        scenes: document.querySelectorAll('.na-brain').length,
        build: window.TAVIX_CABIN_BUILD ?? null,
      }));
      assert.deepEqual(state, { visible: ['training'], scenes: 0, build: null });
      const shots = join(root, 'artifacts', 'screens');
      await mkdir(shots, { recursive: true });
      await booth.screenshot(join(shots, 'booth-qa-training.png'));
    } finally {
      await booth.close();
    }
  });
