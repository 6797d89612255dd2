// The controller in chromium against the local cloud simulator: enrollment
// through the real form, a QR code shown, refreshed at expiry and decoded,
// and a claim that reaches the listening session.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { decodeQr, startControllerRig } from './lib/controller-rig.mjs';

let rig;
let page;
let problems;
before(async () => {
  rig = await startControllerRig({ simulator: { player: { pace: 'fast' } } });
  ({ page, problems } = await rig.open());
});
after(() => rig?.close());

const text = (id) => page.locator(`#${id}`).textContent();
const visibleScreens = () => page.$$eval('.screen', (screens) => screens.filter((s) => !s.classList.contains('hidden')).map((s) => s.id));
const submit = () => page.locator('#activationForm button[type="submit"]').click();

async function shownPayload() {
  await page.locator('#qr canvas').waitFor();
  const [decoded] = await decodeQr(await page.locator('#qr canvas').screenshot());
  return decoded;
}

test('a fresh booth in a plain browser asks for its code', async () => {
  await page.waitForFunction(() => !document.getElementById('activation').classList.contains('hidden'));
  assert.deepEqual(await visibleScreens(), ['activation']);
  assert.equal(await text('connectionStatus'), '等待首次激活');
  assert.equal(await text('activationStatus'), '请向总部或机构管理员取得本机的一次性激活码');
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'cabinActivationCode');
});

test("the form's own validation stops short, empty and over-long codes", async () => {
  const input = page.locator('#cabinActivationCode');
  await input.fill('');
  await submit();
  assert.equal(await input.evaluate((el) => el.validity.valueMissing), true);
  await input.fill('');
  await input.pressSequentially('ZQ2-SHORT');
  await submit();
  assert.equal(await input.evaluate((el) => el.validity.tooShort), true);
  await input.fill('');
  await input.pressSequentially('Z'.repeat(90));
  assert.equal((await input.inputValue()).length, 80);
  assert.equal(rig.sim.control.requests('redeem').length, 0, 'no redeem request was sent');
  assert.equal(await text('activationStatus'), '请向总部或机构管理员取得本机的一次性激活码');
});

test('enrollment with a real code leads to a QR code of the issued payload', async () => {
  const { code } = rig.sim.control.createEnrollmentCode({ deviceLabel: '三号舱', campusName: '南校区', tenantName: '晨光中学' });
  await page.locator('#cabinActivationCode').fill(` ${code} `);
  await submit();
  await page.waitForFunction(() => document.getElementById('connectionStatus').dataset.state === 'ready');
  assert.deepEqual(await visibleScreens(), ['waiting']);
  assert.equal(await text('connectionStatus'), '南校区 · 三号舱已连接');
  assert.equal(await text('connectionBadge'), '已连接');
  assert.match(await text('qrExpiry'), /^二维码 (90|89) 秒后自动刷新$/);

  const [redeem] = rig.sim.control.requests('redeem');
  assert.equal(redeem.body.clientBuild, '0.5.13');
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('tavix-cabin-activation-v1')));
  assert.equal(stored.deviceLabel, '三号舱');

  const canvas = page.locator('#qr canvas');
  assert.equal(await canvas.getAttribute('role'), 'img');
  assert.equal(await canvas.getAttribute('aria-label'), '请用Tavix APP 扫描此二维码');
  assert.deepEqual(await canvas.evaluate((el) => [el.width, el.height]), [320, 320]);
  assert.equal(await shownPayload(), rig.sim.control.currentHandoff().qrPayload);
});

test('the code refreshes itself at expiry', async () => {
  const first = rig.sim.control.currentHandoff();
  rig.sim.control.advanceClock(90_000);
  await page.clock.runFor(90_000);
  await page.waitForFunction(() => document.getElementById('qrExpiry').textContent.startsWith('二维码 '));
  const second = rig.sim.control.currentHandoff();
  assert.notEqual(second.handoffId, first.handoffId);
  assert.equal(await shownPayload(), second.qrPayload);
  assert.equal(rig.sim.control.requests('createHandoff').length, 2);
});

test('a claim reaches the listening session', async () => {
  rig.sim.control.claim({ lesson: 'chinese', studentName: '李明' });
  await page.clock.runFor(1500);
  await page.waitForFunction(() => !document.getElementById('training').classList.contains('hidden'));
  assert.deepEqual(await visibleScreens(), ['training']);
  assert.match(await text('trainingLabel'), /^李明 · /);
  const record = await page.evaluate(() => JSON.parse(localStorage.getItem('tavix-cabin-active-listening-v1')));
  assert.equal(record.version, 1);
  assert.ok(rig.sim.control.requests('heartbeat').length >= 1);
  // answered HTTP failures (409 while unclaimed, 410 for retired codes) are logged by chromium itself
  assert.deepEqual(problems.filter((p) => !p.includes('Failed to load resource')), []);
});
