// A plain browser keeps the enrollment record only in page storage. When that
// storage refuses the record (site data blocked, the quota used up), the
// enrollment must say so instead of reporting success and forgetting the
// booth at the next start.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { CHROMIUM_ARGS, startControllerRig } from './lib/controller-rig.mjs';

let rig;
before(async () => {
  rig = await startControllerRig();
});
after(() => rig?.close());

async function enrollmentShown(page) {
  await page.waitForFunction(() => document.getElementById('connectionStatus').textContent === '等待首次激活');
}

// Enrolls with a fresh code through the real form and waits for the outcome.
async function enroll(page) {
  const { code } = rig.sim.control.createEnrollmentCode({ deviceLabel: '四号舱' });
  const redeemed = rig.sim.control.requests('redeem').length;
  await page.locator('#cabinActivationCode').fill(code);
  await page.locator('#activationForm button[type="submit"]').click();
  await page.waitForFunction(() => !document.querySelector('#activationForm button[type="submit"]').disabled
    && document.getElementById('activationStatus').textContent !== '正在连接云端并激活本机…');
  assert.equal(rig.sim.control.requests('redeem').length, redeemed + 1, 'the code went to the cloud');
}

async function refusedOutcome(page, text) {
  await page.waitForFunction((expected) => document.getElementById('activationStatus').textContent === expected, text);
  const screens = await page.$$eval('.screen', (all) => all.filter((s) => !s.classList.contains('hidden')).map((s) => s.id));
  assert.deepEqual(screens, ['activation']);
  assert.equal(await page.locator('#connectionStatus').textContent(), '等待首次激活', 'never reads connected');
  assert.equal(await page.locator('#activationIdentity').isHidden(), true);
  assert.equal(rig.sim.control.requests('createHandoff').length, 0, 'no QR code for a booth that is not enrolled');
}

test('page storage used up: the enrollment reports the failed save', async () => {
  const { page, problems } = await rig.open();
  await enrollmentShown(page);
  // A kept installation id, then every byte the origin may store taken.
  await page.evaluate(() => {
    localStorage.setItem('tavix-cabin-installation-v1', 'browser-install-0001');
    let chunk = 'x'.repeat(1 << 20);
    for (let n = 0; chunk.length > 0; n += 1) {
      try {
        localStorage.setItem(`filler-${n}`, chunk);
      } catch {
        chunk = chunk.slice(0, chunk.length >> 1);
      }
    }
  });

  await enroll(page);
  await refusedOutcome(page, '无法保存学习舱激活信息：浏览器页面存储拒绝写入');
  assert.equal(await page.evaluate(() => localStorage.getItem('tavix-cabin-activation-v1')), null);
  assert.deepEqual(problems, []);
  await page.close();
});

test('page storage refused altogether: the enrollment reports the failed save', async (t) => {
  // A profile that blocks every site's data, as a locked-down browser does.
  const profile = await mkdtemp(join(tmpdir(), 'tavix-chromium-nostore-'));
  /** @type {import('playwright-core').BrowserContext | undefined} */
  let context;
  // The browser writes into its profile until it is closed: close first, then remove.
  t.after(async () => {
    await context?.close();
    await rm(profile, { recursive: true, force: true });
  });
  await mkdir(join(profile, 'Default'));
  await writeFile(join(profile, 'Default', 'Preferences'),
    JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium', headless: true, args: CHROMIUM_ARGS,
  });

  const page = await context.newPage();
  await page.goto(rig.url, { waitUntil: 'load' });
  await enrollmentShown(page);
  assert.equal(await page.evaluate(() => {
    try {
      return typeof window.localStorage;
    } catch (error) {
      return error.name;
    }
  }), 'SecurityError', 'this browser refuses page storage');

  await enroll(page);
  await refusedOutcome(page, '无法保存学习舱激活信息：浏览器不允许本页使用页面存储');
});
