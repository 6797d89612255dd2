// Layout of every screen and the acceptance dialog at the booth's full-HD
// size and at two narrow widths, in chromium with the theme active. Each
// state is saved to artifacts/screens/ for review, and checked: nothing lies
// over the QR code or the player frame, and no text is cut or pushed out.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { root, startScreenRig } from './screen-harness.mjs';

const shots = join(root, 'artifacts', 'screens');
const VIEWPORTS = [
  { name: '1920', width: 1920, height: 1080 },
  { name: '900', width: 900, height: 1000 },
  { name: '600', width: 600, height: 900 },
];

let rig;
before(async () => {
  await mkdir(shots, { recursive: true });
  rig = await startScreenRig();
});
after(async () => { await rig?.close(); });

// Puts the document into one state the way the controller would.
async function show(page, state) {
  await page.evaluate((s) => {
    const screen = { waiting: 'waiting', training: 'training', activation: 'activation', complete: 'complete', dialog: 'activation' }[s];
    for (const el of document.querySelectorAll('.screen')) el.classList.toggle('hidden', el.id !== screen);
    if (s === 'waiting') {
      // A QR code the size the controller draws, with a dense module pattern.
      const canvas = document.createElement('canvas');
      canvas.width = 320;
      canvas.height = 320;
      const ctx = canvas.getContext('2d');
      ctx.fillStyle = '#fff';
      ctx.fillRect(0, 0, 320, 320);
      ctx.fillStyle = '#000';
      const cell = 320 / 41;
      for (let y = 4; y < 37; y += 1) {
        for (let x = 4; x < 37; x += 1) if ((x * 7 + y * 13 + x * y) % 3 === 0) ctx.fillRect(x * cell, y * cell, cell, cell);
      }
      document.getElementById('qr').replaceChildren(canvas);
      document.getElementById('qrExpiry').textContent = '二维码 118 秒后自动刷新';
      document.getElementById('connectionStatus').textContent = '已连接云端，等待学生扫码';
      document.getElementById('connectionStatus').dataset.state = 'ready';
      document.querySelector('.online').dataset.state = 'ready';
      document.getElementById('connectionBadge').textContent = '已连接';
    }
    if (s === 'training') {
      document.getElementById('trainingLabel').textContent = '张同学 · 第 12 组 · 共 20 个单词';
      const resync = document.createElement('button');
      resync.type = 'button';
      resync.textContent = '重新同步完成记录';
      document.getElementById('exitTraining').before(resync);
      document.getElementById('wordLab').srcdoc =
        '<body style="margin:0;padding:80px 0;background:#fff;color:navy;font:48px Arial,sans-serif;text-align:center">example</body>';
    }
    if (s === 'activation') {
      document.getElementById('activationStatus').textContent = '激活失败：激活码无效或已过期';
      document.getElementById('backToScan').classList.remove('hidden');
    }
    if (s === 'complete') {
      const toast = document.getElementById('toast');
      toast.textContent = '完成记录同步失败：网络连接超时，请点击重新同步';
      toast.classList.add('visible');
    }
    if (s === 'dialog') {
      document.getElementById('checkPlatform').dataset.state = 'pass';
      document.getElementById('checkPlatform').textContent = '通过';
      document.getElementById('checkResource').dataset.state = 'fail';
      document.getElementById('checkResource').textContent = '未通过';
      document.querySelector('[data-acceptance-gate="leftChannel"][data-acceptance-result="pass"]').classList.add('active');
      document.querySelector('[data-acceptance-gate="rightChannel"][data-acceptance-result="fail"]').classList.add('active');
      document.querySelectorAll('[data-runtime-gate]').forEach((b) => { b.disabled = true; });
      document.getElementById('acceptanceDialog').showModal();
    }
  }, state);
  // Let transitions (the toast) finish and the frame's sample page load.
  await page.evaluate(() => Promise.all(document.getAnimations()
    .filter((a) => a.effect?.getTiming().iterations !== Infinity).map((a) => a.finished)));
  if (state === 'training') await page.frameLocator('#wordLab').getByText('example').waitFor();
}

// Visible elements, other than a target's own ancestors and descendants,
// whose box overlaps the target's box.
const overlapping = (page, selector) => page.evaluate((sel) => {
  const target = document.querySelector(sel);
  const t = target.getBoundingClientRect();
  const found = [];
  for (const el of document.querySelectorAll('body *')) {
    if (el === target || el.contains(target) || target.contains(el)) continue;
    const cs = getComputedStyle(el);
    if (cs.display === 'none' || cs.visibility === 'hidden' || Number(cs.opacity) === 0) continue;
    if (el.closest('dialog:not([open])')) continue;
    // What can be seen of an element is clipped by its clipping ancestors.
    const r = el.getBoundingClientRect().toJSON();
    for (let up = el.parentElement; up; up = up.parentElement) {
      if (getComputedStyle(up).overflow === 'visible') continue;
      const c = up.getBoundingClientRect();
      r.left = Math.max(r.left, c.left); r.right = Math.min(r.right, c.right);
      r.top = Math.max(r.top, c.top); r.bottom = Math.min(r.bottom, c.bottom);
    }
    const w = Math.min(r.right, t.right) - Math.max(r.left, t.left);
    const h = Math.min(r.bottom, t.bottom) - Math.max(r.top, t.top);
    if (w > 0.5 && h > 0.5) found.push(`${el.tagName.toLowerCase()}${el.id ? `#${el.id}` : ''}.${el.className}`);
  }
  return found;
}, selector);

// Text boxes whose text is wider than the box, or that stick out of the viewport.
const cutText = (page, scope) => page.evaluate((sel) => {
  const problems = [];
  const vw = document.documentElement.clientWidth;
  for (const el of document.querySelectorAll(`${sel} *`)) {
    const text = [...el.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
    if (!text || el.closest('.hidden')) continue;
    const cs = getComputedStyle(el);
    if (cs.display === 'none' || cs.display === 'inline') continue;
    const r = el.getBoundingClientRect();
    if (r.width === 0) continue;
    if (el.scrollHeight > el.clientHeight + 1 && cs.overflow !== 'visible') problems.push(`${el.tagName}:${el.textContent.trim().slice(0, 12)} is clipped`);
    if (el.scrollWidth > el.clientWidth + 1) problems.push(`${el.tagName}:${el.textContent.trim().slice(0, 12)} overflows its box`);
    if (r.left < -0.5 || r.right > vw + 0.5) problems.push(`${el.tagName}:${el.textContent.trim().slice(0, 12)} leaves the viewport`);
  }
  for (const button of document.querySelectorAll(`${sel} button`)) {
    const h = button.getBoundingClientRect().height;
    if (h > 0 && h < 44) problems.push(`button ${button.textContent.trim()} is ${h} px tall`);
  }
  if (document.documentElement.scrollWidth > vw) problems.push('page scrolls sideways');
  return problems;
}, scope);

for (const vp of VIEWPORTS) {
  describe(`layout at ${vp.width} × ${vp.height}`, () => {
    test('waiting: the QR code is a free-standing square of 230 to 320 px', async () => {
      const { page } = await rig.open('', { viewport: vp });
      await show(page, 'waiting');
      await page.screenshot({ path: join(shots, `waiting-${vp.name}.png`) });
      assert.deepEqual(await overlapping(page, '#qr'), []);
      const qr = await page.evaluate(() => {
        const box = document.getElementById('qr').getBoundingClientRect();
        const code = document.querySelector('#qr canvas').getBoundingClientRect();
        return { w: box.width, h: box.height, codeW: code.width, codeH: code.height };
      });
      const expected = Math.min(320, Math.max(230, vp.width * 0.26));
      assert.ok(Math.abs(qr.w - expected) < 1 && Math.abs(qr.h - expected) < 1, JSON.stringify(qr));
      assert.ok(Math.abs(qr.codeW - qr.w) < 1 && Math.abs(qr.codeH - qr.h) < 1, 'the code fills the area');
      assert.deepEqual(await cutText(page, 'body'), []);
      await page.close();
    });

    test('training: the player frame has the rest of the screen to itself', async () => {
      const { page } = await rig.open('', { viewport: vp });
      await show(page, 'training');
      await page.screenshot({ path: join(shots, `training-${vp.name}.png`) });
      assert.deepEqual(await overlapping(page, '#wordLab'), []);
      const frame = await page.evaluate(() => document.getElementById('wordLab').getBoundingClientRect().toJSON());
      assert.equal(frame.top, vp.width <= 600 ? 64 + 48 + 105 : 64 + 48);
      assert.ok(frame.height >= vp.height * 0.6 - 1, `frame height ${frame.height}`);
      assert.deepEqual(await cutText(page, '.app-header'), []);
      assert.deepEqual(await cutText(page, '.training-bar'), []);
      await page.close();
    });

    for (const state of ['activation', 'complete']) {
      test(`${state}: every text fits`, async () => {
        const { page } = await rig.open('', { viewport: vp });
        await show(page, state);
        await page.screenshot({ path: join(shots, `${state}-${vp.name}.png`) });
        assert.deepEqual(await cutText(page, 'body'), []);
        await page.close();
      });
    }

    test('acceptance dialog: fits the viewport, footer visible, every text fits', async () => {
      const { page } = await rig.open('', { viewport: vp });
      await show(page, 'dialog');
      await page.screenshot({ path: join(shots, `dialog-${vp.name}.png`) });
      const box = await page.evaluate(() => {
        const d = document.getElementById('acceptanceDialog').getBoundingClientRect();
        const f = document.querySelector('.acceptance-footer').getBoundingClientRect();
        return { d: d.toJSON(), f: f.toJSON() };
      });
      assert.ok(box.d.width <= Math.min(1120, vp.width) && box.d.height <= Math.min(960, vp.height * 0.92) + 1, JSON.stringify(box.d));
      assert.ok(Math.abs(box.f.bottom - (box.d.bottom - 1)) <= 1, 'footer sits at the dialog bottom');
      assert.deepEqual(await cutText(page, '#acceptanceDialog'), []);
      // Scrolled to the end the footer is still at the bottom edge.
      await page.evaluate(() => { const d = document.getElementById('acceptanceDialog'); d.scrollTop = d.scrollHeight; });
      await page.screenshot({ path: join(shots, `dialog-end-${vp.name}.png`) });
      await page.close();
    });
  });
}
