// Listening sessions in chromium against the local cloud simulator and its
// word-lab player stand-in: a whole visit from the claim to the next student,
// an abort, a refused lesson, and a completion whose receipt the booth
// refuses until the operator syncs it again.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startControllerRig } from './lib/controller-rig.mjs';

let rig;
let sim;
let page;
const problems = [];

const text = (id) => page.locator(`#${id}`).textContent();
const visibleScreens = () => page.$$eval('.screen', (screens) =>
  screens.filter((s) => !s.classList.contains('hidden')).map((s) => s.id));
const waitForScreen = (id, timeout = 20000) => page.waitForFunction(
  (screen) => !document.getElementById(screen).classList.contains('hidden'), id, { timeout });
const qrShown = () => page.waitForFunction(() => document.querySelector('#qr canvas') &&
  document.getElementById('connectionStatus').dataset.state === 'ready', null, { timeout: 20000 });
const stored = (key) => page.evaluate((k) => JSON.parse(localStorage.getItem(k)), key);
const sessionOf = (claim) => sim.control.state().listeningSessions.find((s) => s.listeningSessionId === claim.listeningSessionId);

async function until(condition, timeout = 10000) {
  const deadline = Date.now() + timeout;
  while (!condition()) {
    if (Date.now() > deadline) throw new Error(`not reached within ${timeout} ms: ${condition}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Claims the QR code on screen as a student's app would, once it is shown.
async function claim(options) {
  await qrShown();
  return sim.control.claim({ studentName: '李明', ...options });
}

before(async () => {
  rig = await startControllerRig({ simulator: { player: { pace: 'fast' } } });
  sim = rig.sim;
  // Real timers here: the player stand-in runs its rounds on the page's clock.
  page = await rig.context.newPage();
  page.on('pageerror', (error) => problems.push(`pageerror: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' && !message.text().includes('Failed to load resource')) problems.push(message.text());
  });
  await page.goto(rig.url, { waitUntil: 'load' });
  await waitForScreen('activation');
  const { code } = sim.control.createEnrollmentCode({ deviceLabel: '一号舱', campusName: '东校区' });
  await page.locator('#cabinActivationCode').fill(code);
  await page.locator('#activationForm button[type="submit"]').click();
  await qrShown();
});
after(() => rig?.close());

test('a whole visit: claim, two rounds in the player, accepted completion, next student', async () => {
  const claimed = await claim({ lesson: 'chinese', speedMultiplier: 0.95 });
  await waitForScreen('training');
  assert.match(await text('trainingLabel'), /^李明 · .+ · 30词 · 连续两遍$/);
  const marker = await stored('tavix-cabin-active-listening-v1');
  assert.equal(marker.listeningSessionId, claimed.listeningSessionId);

  const src = new URL(await page.locator('#wordLab').getAttribute('src'));
  assert.equal(src.origin + src.pathname, sim.wordLabUrl);
  assert.equal(src.searchParams.get('speed'), '0.9'); // 0.95 as a number lies below 0.95
  assert.equal(src.searchParams.get('assignmentId'), claimed.assignmentId);
  assert.equal(src.searchParams.get('cabin'), '1');

  await waitForScreen('complete');
  assert.equal(await page.locator('#wordLab').getAttribute('src'), 'about:blank');
  assert.equal(await stored('tavix-cabin-active-listening-v1'), null);
  const acceptance = await stored('tavix-cabin-acceptance-v1');
  assert.equal(acceptance.actualRunCompleted, 'pass');
  assert.equal(acceptance.automaticSync, 'pass');

  const session = sessionOf(claimed);
  assert.ok(session.heartbeatCount >= 1);
  const [complete] = sim.control.requests('complete');
  assert.deepEqual(complete.body, {
    roundsCompleted: 2,
    evidence: {
      playerBuild: complete.body.evidence.playerBuild, wordsCompleted: 60, segmentsCompleted: 180,
      secondRoundCalmMusic: true, endingPromptPlayed: true,
    },
  });
  assert.equal(typeof complete.body.evidence.playerBuild, 'string');
  // the acceptance goes out shortly after the completion changed it
  await until(() => sim.control.reports().some((r) => r.body.checks.actualRunCompleted === 'pass'));
  assert.equal(sim.control.reports().filter((r) => r.body.checks.automaticSync === 'pass').length, 1);

  await page.locator('#nextStudent').click();
  await qrShown();
  assert.deepEqual(await visibleScreens(), ['waiting']);
});

test('abort: an accepted exit releases the session and shows a new code', async () => {
  sim.control.setPlayer({ mode: 'hold' });
  const handoffsBefore = sim.control.requests('createHandoff').length;
  const claimed = await claim({ lesson: 'chinese' });
  await waitForScreen('training');
  await page.locator('#exitTraining').click();
  await qrShown();
  sim.control.setPlayer({ mode: 'normal' });

  assert.deepEqual(await visibleScreens(), ['waiting']);
  assert.equal(sim.control.requests('cancel').length, 1);
  assert.equal(sim.control.requests('createHandoff').length, handoffsBefore + 1);
  assert.equal(await stored('tavix-cabin-active-listening-v1'), null);
  assert.equal(await page.locator('#wordLab').getAttribute('src'), 'about:blank');
  assert.equal(sim.control.state().assignments.find((a) => a.id === claimed.assignmentId)?.state, 'ready_for_listening');
});

test('a refused lesson: no player and no heartbeat until the operator aborts', async () => {
  const beatsBefore = sim.control.requests('heartbeat').length;
  const loadsBefore = sim.control.player().loads.length;
  await claim({ lesson: 'chinese-bad-pinyin' });
  await waitForScreen('training');
  await page.waitForFunction(() => document.getElementById('trainingLabel').textContent === '本组词表校验未通过，请中止后重新扫码');
  await page.waitForTimeout(500);
  assert.equal(sim.control.requests('heartbeat').length, beatsBefore);
  assert.equal(sim.control.player().loads.length, loadsBefore);
  assert.equal(await page.locator('#wordLab').getAttribute('src'), 'about:blank');

  await page.locator('#exitTraining').click();
  await qrShown();
  assert.equal(sim.control.requests('cancel').length, 2);
});

test('a refused completion receipt: toast and re-sync button, then the same proof synced again', async () => {
  sim.control.addFaults({ endpoint: 'complete', kind: 'json', times: 1, body: { id: 'someone-else', state: 'listening_completed' } });
  const claimed = await claim({ lesson: 'chinese' });
  const resync = page.locator('button.resync-button');
  await resync.waitFor({ state: 'visible', timeout: 20000 });
  assert.equal(await resync.textContent(), '重新同步完成记录');
  assert.equal(await text('toast'), '完成记录同步失败：完成回执与当前任务不一致，结果尚未确认，请点击重新同步');
  assert.deepEqual(await visibleScreens(), ['training']);
  assert.equal((await stored('tavix-cabin-acceptance-v1')).automaticSync, 'fail');
  assert.equal((await stored('tavix-cabin-active-listening-v1')).listeningSessionId, claimed.listeningSessionId);

  await resync.click();
  await waitForScreen('complete');
  const completes = sim.control.requests('complete').slice(-2);
  assert.deepEqual(completes[1].body, completes[0].body, 'the same proof was sent again');
  assert.equal((await stored('tavix-cabin-acceptance-v1')).automaticSync, 'pass');
  assert.equal(await resync.isVisible(), false);
  assert.deepEqual(problems, []);
});
