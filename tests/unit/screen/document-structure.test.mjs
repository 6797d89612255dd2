// Static structure of the screen document and its two design preview pages:
// what the host's script hash tables and the controller's lookups depend on.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { JSDOM } from 'jsdom';

const read = (name) => readFile(new URL(`../../../web/${name}`, import.meta.url), 'utf8');
const parse = (html) => new JSDOM(html).window.document;

const scripts = (doc) => [...doc.querySelectorAll('script')].map((s) => ({
  src: s.getAttribute('src'), type: s.getAttribute('type'), inline: s.textContent.length > 0,
}));

test('head: charset, viewport, theme colour, title, icon, then the two style sheets', async () => {
  const doc = parse(await read('index.html'));
  assert.equal(doc.documentElement.lang, 'zh-CN');
  const head = [...doc.head.children].map((el) => el.tagName.toLowerCase() +
    (el.getAttribute('name') ? `[${el.getAttribute('name')}]` : '') +
    (el.getAttribute('rel') ? `[${el.getAttribute('rel')}]` : ''));
  assert.deepEqual(head, ['meta', 'meta[viewport]', 'meta[theme-color]', 'title', 'link[icon]', 'link[stylesheet]', 'link[stylesheet]']);
  assert.equal(doc.querySelector('meta[charset]').getAttribute('charset'), 'utf-8');
  assert.equal(doc.querySelector('meta[name=viewport]').content, 'width=device-width,initial-scale=1');
  assert.equal(doc.querySelector('meta[name=theme-color]').content, '#0b2522');
  assert.equal(doc.title, 'Tavix · 学习舱');
  assert.deepEqual([...doc.querySelectorAll('link[rel=stylesheet]')].map((l) => l.getAttribute('href')),
    ['styles.css', 'bluewhite.css?v=20261029-bluewhite-v1']);

  const href = doc.querySelector('link[rel=icon]').getAttribute('href');
  assert.match(href, /^data:image\/svg\+xml,/);
  const svg = parse(decodeURIComponent(href.slice('data:image/svg+xml,'.length))).querySelector('svg');
  assert.equal(svg.getAttribute('viewBox'), '0 0 64 64');
  const rect = svg.querySelector('rect');
  assert.deepEqual(['width', 'height', 'rx', 'fill'].map((a) => rect.getAttribute(a)), ['64', '64', '16', '#0b2522']);
  assert.deepEqual([...svg.querySelectorAll('circle')].map((c) => ['cx', 'cy', 'r', 'fill'].map((a) => c.getAttribute(a))),
    [['22', '21', '8', '#fff'], ['44', '44', '6', '#f8d65f']]);
});

test('body: header, main with four screens, dialog, toast, then the three scripts without inline code', async () => {
  const doc = parse(await read('index.html'));
  const body = [...doc.body.children].map((el) => el.tagName.toLowerCase() + (el.id ? `#${el.id}` : ''));
  assert.deepEqual(body, ['header', 'main', 'dialog#acceptanceDialog', 'div#toast', 'script', 'script', 'script']);
  assert.deepEqual([...doc.querySelectorAll('main > section.screen')].map((s) => [s.id, s.classList.contains('hidden')]),
    [['activation', true], ['waiting', false], ['training', true], ['complete', true]]);
  assert.deepEqual(scripts(doc), [
    { src: 'config.js', type: null, inline: false },
    { src: 'app.js', type: 'module', inline: false },
    { src: 'bluewhite.js?v=20261029-bluewhite-v1', type: null, inline: false },
  ]);
});

test('the code input carries its validation and typing attributes', async () => {
  const input = parse(await read('index.html')).getElementById('cabinActivationCode');
  assert.deepEqual(Object.fromEntries(['name', 'autocomplete', 'autocapitalize', 'spellcheck', 'minlength', 'maxlength', 'placeholder']
    .map((a) => [a, input.getAttribute(a)])), {
    name: 'activationCode', autocomplete: 'one-time-code', autocapitalize: 'characters', spellcheck: 'false',
    minlength: '20', maxlength: '80', placeholder: 'ZQ2-XXXXXXXX-XXXXXXXX-XXXXXXXX-XXXXXXXX-XXXXXXXX',
  });
  assert.equal(input.required, true);
  assert.equal(input.getAttribute('placeholder').length, 48);
  assert.equal(input.closest('form').id, 'activationForm');
  assert.equal(input.closest('form').getAttribute('method'), 'post');
});

test('result buttons pair up per gate, the real-run gates marked as runtime gates', async () => {
  const doc = parse(await read('index.html'));
  const gates = {};
  for (const b of doc.querySelectorAll('[data-acceptance-gate]')) {
    assert.equal(b.getAttribute('type'), 'button');
    assert.ok(b.parentElement.classList.contains('choice'));
    (gates[b.dataset.acceptanceGate] ??= []).push([b.dataset.acceptanceResult, b.textContent, b.dataset.runtimeGate ?? null]);
  }
  assert.deepEqual(gates, {
    leftChannel: [['pass', '左耳听到', null], ['fail', '不通过', null]],
    rightChannel: [['pass', '右耳听到', null], ['fail', '不通过', null]],
    calmSample: [['pass', '清楚听到', null], ['fail', '不通过', null]],
    twoRoundsContinuous: [['pass', '符合', 'true'], ['fail', '不符合', 'true']],
    roundTwoMusic: [['pass', '符合', 'true'], ['fail', '不符合', 'true']],
  });
});

test('preview pages copy the screen document and swap only the scripts', async () => {
  const index = await read('index.html');
  const bodyWithoutScripts = (html) => html.replace(/<script\b[\s\S]*?<\/script>\s*/g, '');
  for (const [name, inlineCount] of [['qa-login.html', 0], ['qa-training.html', 1]]) {
    const html = await read(name);
    assert.equal(bodyWithoutScripts(html), bodyWithoutScripts(index), `${name} drifted from index.html`);
    const found = scripts(parse(html));
    assert.deepEqual(found.filter((s) => !s.inline), [{ src: '../visual/bluewhite.js', type: null, inline: false }], name);
    assert.equal(found.filter((s) => s.inline).length, inlineCount, name);
  }
});
