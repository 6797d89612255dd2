import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { JSDOM } from 'jsdom';
import { createInterface } from '../../../web/interface/interface-operations.js';
import { escapeHtml } from '../../../web/interface/html-escape.js';
import { fakeClock, settle } from '../lib/fake-clock.mjs';

const SCREEN_DOCUMENT = readFileSync(new URL('../../../web/index.html', import.meta.url), 'utf8');

function page({ bridge } = {}) {
  const { window } = new JSDOM(SCREEN_DOCUMENT);
  const clock = fakeClock();
  const ui = createInterface({ document: window.document, timers: clock.timers, host: () => bridge });
  const el = (id) => window.document.getElementById(id);
  return { ui, clock, el, document: window.document };
}

describe('screen switch', () => {
  test('exactly the named screen is visible', () => {
    const { ui, document } = page();
    const visible = () => [...document.querySelectorAll('.screen')].filter((s) => !s.classList.contains('hidden')).map((s) => s.id);
    assert.deepEqual(visible(), ['waiting']);
    for (const id of ['activation', 'training', 'complete', 'waiting', 'waiting']) {
      ui.showScreen(id);
      assert.deepEqual(visible(), [id]);
    }
    assert.equal(document.getElementById('acceptanceDialog').open, false);
  });
});

describe('status line', () => {
  const rows = [
    { state: 'ready', badge: '已连接', word: 'ready' },
    { state: 'error', badge: '连接异常', word: 'error' },
    { state: undefined, badge: '正在连接', word: 'pending' },
    { state: 'pending', badge: '正在连接', word: 'pending' },
    { state: 'strange', badge: '正在连接', word: 'strange' },
  ];
  for (const row of rows) {
    test(`state ${row.state}`, () => {
      const { ui, el } = page();
      ui.setStatus('文字 <b>', row.state);
      assert.equal(el('connectionStatus').textContent, '文字 <b>');
      assert.equal(el('connectionStatus').dataset.state, row.word);
      assert.equal(el('connectionBadge').textContent, row.badge);
      assert.equal(el('connectionBadge').parentElement.dataset.state, row.word);
    });
  }
});

test('QR-area message replaces whatever the area held', () => {
  const { ui, el, document } = page();
  el('qr').append(document.createElement('canvas'));
  ui.showQrMessage('<i>二维码尚未生成</i>');
  assert.equal(el('qr').children.length, 1);
  assert.equal(el('qr').firstElementChild.tagName, 'P');
  assert.equal(el('qr').firstElementChild.textContent, '<i>二维码尚未生成</i>');
});

test('two toasts 1 s apart: the second replaces the text, the first one\'s clock hides it', async () => {
  const { ui, el, clock } = page();
  ui.showToast('第一条');
  await clock.advance(1000);
  ui.showToast('第二条');
  assert.equal(el('toast').textContent, '第二条');
  assert.ok(el('toast').classList.contains('visible'));
  await clock.advance(1399);
  assert.ok(el('toast').classList.contains('visible'));
  await clock.advance(1);
  assert.ok(!el('toast').classList.contains('visible'));
});

describe('HTML escaping', () => {
  const rows = [
    ['A&B<C', 'A&amp;B&lt;C'],
    [`"x" 'y' >z`, '&quot;x&quot; &#39;y&#39; &gt;z'],
    ['&amp;', '&amp;amp;'],
    ['学习舱 · 1', '学习舱 · 1'],
    [null, ''],
    [undefined, ''],
    [42, '42'],
  ];
  for (const [value, escaped] of rows) test(JSON.stringify(value) ?? 'undefined', () => assert.equal(escapeHtml(value), escaped));
});

describe('fullscreen control', () => {
  test('browser mode: nothing changes', async () => {
    const { ui, el } = page();
    await ui.setFullscreen(true);
    assert.equal(el('toggleFullscreen').textContent, '全屏显示');
    assert.equal(el('toggleFullscreen').getAttribute('aria-pressed'), 'false');
    assert.equal(el('toast').textContent, '');
  });

  test('hosted mode: the button follows each successful switch', async () => {
    const asked = [];
    const bridge = { invoke: async () => null, setFullscreen: async (enabled) => { asked.push(enabled); } };
    const { ui, el } = page({ bridge });
    await ui.setFullscreen(true);
    assert.equal(el('toggleFullscreen').textContent, '退出全屏');
    assert.equal(el('toggleFullscreen').getAttribute('aria-pressed'), 'true');
    await ui.setFullscreen(false);
    assert.equal(el('toggleFullscreen').textContent, '全屏显示');
    assert.equal(el('toggleFullscreen').getAttribute('aria-pressed'), 'false');
    assert.deepEqual(asked, [true, false]);
  });

  test('hosted mode: a refused switch leaves the button and shows the notice', async () => {
    const bridge = { invoke: async () => null, setFullscreen: () => Promise.reject('窗口不可用') };
    const { ui, el } = page({ bridge });
    await ui.setFullscreen(true);
    await settle();
    assert.equal(el('toggleFullscreen').textContent, '全屏显示');
    assert.equal(el('toggleFullscreen').getAttribute('aria-pressed'), 'false');
    assert.equal(el('toast').textContent, '全屏切换未完成，可手动最大化窗口；不影响听词训练');
  });
});
