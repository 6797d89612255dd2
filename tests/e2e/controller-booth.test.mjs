// The controller inside the real booth (WebKitGTK, hosted mode) against the
// local cloud simulator at the build's cloud origin: enrollment through the
// form, the record kept by the host across a restart, and a QR code on screen
// that decodes to exactly the payload the cloud issued.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { decodeQr } from './lib/controller-rig.mjs';

const driver = new URL('./lib/booth.mjs', import.meta.url);
const boothPresent = existsSync(driver) && existsSync((await import(driver)).boothBinary);
const skip = !boothPresent && 'the booth program is not built in this checkout';

// The booth's built-in cloud origin (the build's default).
const CLOUD_PORT = 8787;

let sim;
let booth;
// Screens are kept for review under artifacts/.
const shots = fileURLToPath(new URL('../../artifacts/', import.meta.url));
before(async () => {
  if (skip) return;
  const { startSimulator } = await import('../../sim/simulator.mjs');
  sim = await startSimulator({ port: CLOUD_PORT, player: { pace: 'fast' } });
});
after(async () => {
  await booth?.kill();
  await sim?.close();
});

const QR_SHOWN = `(() => {
  const canvas = document.querySelector('#qr canvas');
  return !!canvas && document.getElementById('connectionStatus').dataset.state === 'ready';
})()`;

async function decodedOnScreen(name) {
  const png = await booth.screenshot(join(shots, `controller-booth-${name}.png`));
  return decodeQr(await readFile(png));
}

test('enrollment in the booth: the host keeps the record and the QR code decodes to the issued payload', { skip }, async () => {
  const { launchBooth } = await import(driver);
  booth = await launchBooth();
  await booth.waitFor(`!document.getElementById('activation').classList.contains('hidden')`, { timeout: 15000 });
  assert.equal(await booth.evaluate(`document.getElementById('connectionStatus').textContent`), '等待首次激活');
  assert.equal(await booth.evaluate(`typeof window.tavixHost.invoke`), 'function');

  const { code } = sim.control.createEnrollmentCode({ deviceLabel: '五号舱', campusName: '西校区', tenantName: '明德学校' });
  await booth.evaluate((value) => {
    document.getElementById('cabinActivationCode').value = value;
    document.getElementById('activationForm').requestSubmit();
  }, code);
  await booth.waitFor(QR_SHOWN, { timeout: 20000 });
  assert.equal(await booth.evaluate(`document.getElementById('connectionStatus').textContent`), '西校区 · 五号舱已连接');
  // in hosted mode the record lives in the host, not in page storage
  assert.equal(await booth.evaluate(`localStorage.getItem('tavix-cabin-activation-v1')`), null);
  assert.match(await booth.evaluate(`localStorage.getItem('tavix-cabin-installation-v1')`), /^[A-Za-z0-9._:-]{8,120}$/);
  const [redeem] = sim.control.requests('redeem');
  assert.equal(redeem.origin, 'tavix://localhost');

  assert.deepEqual(await decodedOnScreen('enrolled'), [sim.control.currentHandoff().qrPayload]);

  // a restart boots straight to a new code with the stored record
  const home = booth.home;
  await booth.close();
  booth = await launchBooth({ home });
  await booth.waitFor(QR_SHOWN, { timeout: 20000 });
  assert.equal(sim.control.requests('recover').length, 1);
  assert.equal(sim.control.requests('createHandoff').length, 2);
  assert.deepEqual(await decodedOnScreen('restarted'), [sim.control.currentHandoff().qrPayload]);
});
