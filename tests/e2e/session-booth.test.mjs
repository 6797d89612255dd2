// Listening sessions and the acceptance export inside the real booth
// (WebKitGTK, hosted mode, Xvfb + openbox) against the local cloud simulator
// at the build's cloud origin: a whole visit in a fullscreen window, a booth
// killed during training and started again, and the exported report file.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { readdir, readFile, rm } from 'node:fs/promises';
import { join } from 'node:path';
import { inPageStorageFiles } from './lib/page-storage-files.mjs';

const driver = new URL('./lib/booth.mjs', import.meta.url);
const boothPresent = existsSync(driver) && existsSync((await import(driver)).boothBinary);
const skip = !boothPresent && 'the booth program is not built in this checkout';

const onDisk = (home, text) => inPageStorageFiles(join(home, '.local', 'share'), text);

// The booth's built-in cloud origin (the build's default).
const CLOUD_PORT = 8787;

let sim;
let booth;
let launchBooth;
const homes = new Set();
before(async () => {
  if (skip) return;
  ({ launchBooth } = await import(driver));
  const { startSimulator } = await import('../../sim/simulator.mjs');
  sim = await startSimulator({ port: CLOUD_PORT, player: { pace: 'fast' } });
});
after(async () => {
  await booth?.kill();
  await sim?.close();
  for (const home of homes) await rm(home, { recursive: true, force: true });
});

const QR_SHOWN = `!!document.querySelector('#qr canvas') && document.getElementById('connectionStatus').dataset.state === 'ready'`;
const screenShown = (id) => `!document.getElementById(${JSON.stringify(id)}).classList.contains('hidden')`;
const byId = (id, what = 'textContent') => `document.getElementById(${JSON.stringify(id)}).${what}`;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function enrolledBooth() {
  booth = await launchBooth();
  homes.add(booth.home);
  await booth.waitFor(screenShown('activation'), { timeout: 15000 });
  const { code } = sim.control.createEnrollmentCode({ deviceLabel: '七号舱', campusName: '北校区' });
  await booth.evaluate((value) => {
    document.getElementById('cabinActivationCode').value = value;
    document.getElementById('activationForm').requestSubmit();
  }, code);
  await booth.waitFor(QR_SHOWN, { timeout: 20000 });
}

async function until(condition, timeout = 15000) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`not reached within ${timeout} ms: ${condition}`);
    await sleep(100);
  }
}

test('a whole visit in the booth ends on the completion screen in a fullscreen window', { skip }, async () => {
  await enrolledBooth();
  assert.equal((await booth.windowState()).fullscreen, false);
  const claimed = sim.control.claim({ lesson: 'chinese', studentName: '赵一' });
  await booth.waitFor(screenShown('training'), { timeout: 15000 });
  assert.match(await booth.evaluate(byId('trainingLabel')), /^赵一 · .+ · 30词 · 连续两遍$/);

  await booth.waitFor(screenShown('complete'), { timeout: 60000 });
  await until(async () => (await booth.windowState()).fullscreen);
  assert.equal(await booth.evaluate(byId('toggleFullscreen')), '退出全屏');
  assert.equal(await booth.evaluate(byId('toggleFullscreen', `getAttribute('aria-pressed')`)), 'true');
  assert.equal(await booth.evaluate(`localStorage.getItem('tavix-cabin-active-listening-v1')`), null);
  const session = sim.control.state().listeningSessions.find((s) => s.listeningSessionId === claimed.listeningSessionId);
  assert.ok(session.heartbeatCount >= 1);
  assert.equal(sim.control.requests('complete').length, 1);
  const acceptance = JSON.parse(await booth.evaluate(`localStorage.getItem('tavix-cabin-acceptance-v1')`));
  assert.equal(acceptance.actualRunCompleted, 'pass');

  // the next student gets a new code; the window stays fullscreen
  await booth.evaluate(`document.getElementById('nextStudent').click()`);
  await booth.waitFor(`${screenShown('waiting')} && ${QR_SHOWN}`, { timeout: 15000 });
  assert.equal((await booth.windowState()).fullscreen, true);
});

test('exported acceptance report lands in the download folder with its name and bytes', { skip }, async () => {
  await booth.evaluate(`document.getElementById('openAcceptance').click()`);
  await booth.waitFor(`document.getElementById('checkResource').dataset.state === 'pass'`, { timeout: 15000 });
  await booth.evaluate(`document.getElementById('exportAcceptance').click()`);
  const name = `Tavix_学习舱验收_${new Date().toISOString().slice(0, 10)}.json`;
  const folder = join(booth.home, 'Downloads');
  await until(async () => existsSync(folder) && (await readdir(folder)).includes(name));
  const bytes = await until(async () => {
    const content = await readFile(join(folder, name));
    return content.length > 0 && content.at(-1) === 0x0a ? content : null;
  });
  const text = bytes.toString('utf8');
  const report = JSON.parse(text);
  assert.equal(text, `${JSON.stringify(report, null, 2)}\n`);
  assert.ok(bytes.includes(Buffer.from('"client": "Windows学习舱"', 'utf8')));
  assert.equal(report.status, 'locally_ready');
  assert.equal(report.build, '0.5.13');
  assert.equal(report.checks.actualRunCompleted, 'pass');
  assert.equal(report.checks.calmAudioResource, 'pass');
  assert.equal(await booth.evaluate(byId('toast')), '脱敏验收报告已导出');
  await booth.kill();
  booth = null;
});

test('a booth killed during training releases the session at the next start and shows a new code', { skip }, async () => {
  await enrolledBooth();
  sim.control.setPlayer({ mode: 'hold' });
  const claimed = sim.control.claim({ lesson: 'chinese', studentName: '钱二' });
  await booth.waitFor(screenShown('training'), { timeout: 15000 });
  const marker = JSON.parse(await booth.evaluate(`localStorage.getItem('tavix-cabin-active-listening-v1')`));
  assert.equal(marker.listeningSessionId, claimed.listeningSessionId);
  // page storage reaches the disk shortly after a write; the crash comes after that
  const home = booth.home;
  await until(() => onDisk(home, claimed.listeningSessionId));
  await booth.kill();
  sim.control.setPlayer({ mode: 'normal' });

  const recoversBefore = sim.control.requests('recover').length;
  sim.control.addFaults({ endpoint: 'recover', kind: 'delay', delayMs: 1500, times: 1 });
  booth = await launchBooth({ home });
  // while the cloud is being asked, the marker of the open session is still there
  await booth.waitFor(`document.getElementById('connectionStatus').textContent === '正在核对未结束的听词任务'`, { timeout: 15000 });
  assert.equal(await booth.evaluate(byId('qr')), '正在恢复学习舱…');
  const kept = JSON.parse(await booth.evaluate(`localStorage.getItem('tavix-cabin-active-listening-v1')`));
  assert.equal(kept?.listeningSessionId, claimed.listeningSessionId);

  await booth.waitFor(QR_SHOWN, { timeout: 20000 });
  assert.equal(sim.control.requests('recover').length, recoversBefore + 1);
  assert.equal(await booth.evaluate(`localStorage.getItem('tavix-cabin-active-listening-v1')`), null);
  const session = sim.control.state().listeningSessions.find((s) => s.listeningSessionId === claimed.listeningSessionId);
  assert.notEqual(session.status, 'open');
  const assignment = sim.control.state().assignments.find((a) => a.id === claimed.assignmentId);
  assert.equal(assignment.state, 'ready_for_listening');
});
