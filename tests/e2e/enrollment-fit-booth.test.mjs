// The enrollment card in the real booth window at common booth panel sizes
// and at the window's minimum: all of it in view without scrolling, its
// parts top to bottom in document order, for a new booth and for an enrolled
// one (way back to the QR screen and the identity panel shown).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { root } from './screen-harness.mjs';
import { sizeWindow } from './lib/window-size.mjs';

const driver = new URL('./lib/booth.mjs', import.meta.url);
const boothPresent = existsSync(driver) && existsSync((await import(driver)).boothBinary);

const SIZES = [[1366, 768], [1024, 768], [1024, 700]];

// The card's parts in document order, with their boxes, and whether the
// screen scrolls.
const CARD_FIT = () => {
  const screen = document.getElementById('activation');
  const card = document.querySelector('.activation-card');
  const parts = Array.from(card.children).filter((el) => !el.classList.contains('hidden'));
  const box = card.getBoundingClientRect();
  return {
    scrolls: screen.scrollHeight > screen.clientHeight,
    cardBottom: Math.ceil(box.bottom),
    viewport: innerHeight,
    parts: parts.map((el) => ({ name: el.id || el.className, top: Math.round(el.getBoundingClientRect().top) })),
    text: card.innerText.replace(/\s+/g, ''),
  };
};

// An enrolled booth as the identity panel shows it.
const SHOW_ENROLLED = () => {
  document.getElementById('backToScan').classList.remove('hidden');
  const panel = document.getElementById('activationIdentity');
  panel.classList.remove('hidden');
  panel.innerHTML = '<div><strong>五号舱 · 已激活</strong></div><div>明德学校 · 西校区</div>' +
    '<div><small>设备编号 dev-5c0b7f0e2d9a4c61b3e8</small></div>';
  return true;
};

test('the enrollment card fits the window at 1366×768, 1024×768 and 1024×700 without scrolling',
  { skip: !boothPresent && 'the booth program is not built in this checkout' }, async () => {
    const { launchBooth } = await import(driver);
    const booth = await launchBooth();
    try {
      await booth.waitFor(`!document.getElementById('activation').classList.contains('hidden')`, { timeout: 15000 });
      const problems = [];
      for (const state of ['new', 'enrolled']) {
        if (state === 'enrolled') await booth.evaluate(SHOW_ENROLLED);
        let text;
        for (const [width, height] of SIZES) {
          await sizeWindow(booth, width, height);
          const fit = await booth.evaluate(CARD_FIT);
          const where = `${state} booth at ${width}×${height}`;
          if (fit.scrolls) problems.push(`${where}: the screen scrolls`);
          if (fit.cardBottom > fit.viewport) problems.push(`${where}: the card ends at ${fit.cardBottom} of ${fit.viewport}`);
          const tops = fit.parts.map((p) => p.top);
          if (tops.some((top, i) => i > 0 && top < tops[i - 1])) {
            problems.push(`${where}: parts out of order ${JSON.stringify(fit.parts)}`);
          }
          text ??= fit.text;
          if (fit.text !== text) problems.push(`${where}: the card's text changed with the size`);
          await booth.screenshot(join(root, 'artifacts', 'screens', `enrollment-${state}-${width}x${height}.png`));
        }
      }
      assert.deepEqual(problems, []);
    } finally {
      await booth.close();
    }
  });
