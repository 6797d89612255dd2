import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createBooth, fakeBridge } from './lib/booth-harness.mjs';
import { settle } from './lib/fake-clock.mjs';

test('the fullscreen button asks for the opposite of what it shows', async () => {
  const bridge = fakeBridge();
  const f = createBooth({ standIns: true, bridge });
  const button = f.el('toggleFullscreen');
  button.click();
  await settle();
  assert.equal(button.getAttribute('aria-pressed'), 'true');
  // the window left fullscreen by other means: the button still says so, the next press leaves
  button.click();
  await settle();
  assert.deepEqual(bridge.fullscreen, [true, false]);
  assert.equal(button.textContent, '全屏显示');
});

test('each QR button runs the QR refresh', async () => {
  // A fresh page for each button, so that no earlier press answers for it.
  for (const id of ['refreshQr', 'nextStudent', 'backToScan']) {
    const f = createBooth({ standIns: true });
    const before = f.status().text;
    f.el(id).click();
    await settle();
    assert.notEqual(before, '本机尚未激活');
    assert.equal(f.status().text, '本机尚未激活', id);
    assert.deepEqual(f.visibleScreens(), ['activation'], id);
  }
});

test('the enrollment form runs the enrollment submit', async () => {
  const f = createBooth({ standIns: true });
  f.el('cabinActivationCode').value = 'ZQ2-ABCDEFGH-IJKLMNOP-QRSTUVWX';
  f.cloud.reply('redeem', { status: 400, body: { message: '激活码无效' } });
  const event = new f.dom.window.Event('submit', { cancelable: true });
  f.el('activationForm').dispatchEvent(event);
  await settle();
  assert.ok(event.defaultPrevented);
  assert.equal(f.el('activationStatus').textContent, '激活码无效');
});
