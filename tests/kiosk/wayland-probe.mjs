// The booth's window, fullscreen and bridge under Wayland. Runs inside cage as
// the kiosk user (tools/test-extra-package.sh starts it there) and drives a
// test build of the booth through its control channel:
// - the window is a Wayland window (no X11 id), maximized over the whole output;
// - the page switches it to fullscreen and back;
// - the store commands answer through the bridge;
// - an enrollment record redeemed at the simulator, left in page storage as a
//   browser run would leave it, reaches the page-storage files on disk (the
//   installed booth started next must move it into its own store).
//
//   node tests/kiosk/wayland-probe.mjs <result.json> <screenshot folder>
// Environment: HOME (the kiosk user's home), TAVIX_BOOTH_BIN (a test build),
// TAVIX_SIM_ORIGIN (the simulator), WAYLAND_DISPLAY (set by cage).
// cage does not pass its program's exit status on, so the outcome goes into
// the result file: {"ok": true, ...} or {"ok": false, "error": "..."}.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { launchBooth } from '../e2e/lib/booth.mjs';
import { inPageStorageFiles } from '../e2e/lib/page-storage-files.mjs';

const [resultFile, shots] = process.argv.slice(2);
const home = process.env.HOME;
const sim = process.env.TAVIX_SIM_ORIGIN;
const run = promisify(execFile);
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

async function until(read, accept, { timeout = 10000, interval = 200 } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await read();
    if (accept(value)) return value;
    if (Date.now() > deadline) throw new Error(`gave up waiting, last seen: ${JSON.stringify(value)}`);
    await sleep(interval);
  }
}

async function postJson(path, body) {
  const answer = await fetch(`${sim}${path}`, {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify(body),
  });
  assert.ok(answer.ok, `${path}: HTTP ${answer.status}`);
  return answer.json();
}

const inPageStorage = (text) =>
  inPageStorageFiles(join(home, '.local', 'share', 'com.velmo.durvo.cabin', 'webview'), text);

const seen = {};
let booth;
try {
  // The driver's isolated home is the kiosk user's own here.
  booth = await launchBooth({ home, startTimeout: 60000 });
  assert.equal(booth.xid, 0, 'the window is not an X11 window: GTK drew it through Wayland');
  const windowState = () => booth.evaluate('tavixHost.windowState()');

  seen.start = await until(windowState, (s) => s.maximized && s.visible);
  assert.deepEqual([seen.start.width, seen.start.height, seen.start.fullscreen], [1280, 720, false],
    'maximized over the whole 1280×720 output, not fullscreen');
  await run('grim', [join(shots, 'wayland-maximized.png')]);

  assert.equal(await booth.evaluate('tavixHost.setFullscreen(true)'), null);
  seen.fullscreen = await until(windowState, (s) => s.fullscreen);
  assert.deepEqual([seen.fullscreen.width, seen.fullscreen.height], [1280, 720]);
  await run('grim', [join(shots, 'wayland-fullscreen.png')]);
  assert.equal(await booth.evaluate('tavixHost.setFullscreen(false)'), null);
  seen.restored = await until(windowState, (s) => !s.fullscreen);
  assert.equal(seen.restored.maximized, true);

  seen.installationId = await booth.evaluate(`tavixHost.invoke('get_or_create_cabin_installation_id')`);
  assert.match(seen.installationId, /^[A-Za-z0-9._:-]{8,120}$/);
  const stored = await readFile(join(home, '.config', 'com.velmo.durvo.cabin', 'cabin-installation-v1.txt'), 'utf8');
  assert.equal(stored.trim(), seen.installationId, 'the store command wrote into the kiosk user\'s folder');
  assert.equal(await booth.evaluate(`tavixHost.invoke('load_cabin_activation')`), null);

  const { code } = await postJson('/__sim/enrollment-codes', { deviceLabel: '九号舱', campusName: '东校区' });
  const record = await postJson('/api/v1/cabin-activations/redeem',
    { activationCode: code, installationId: seen.installationId, clientBuild: 'kiosk-test' });
  seen.deviceId = record.deviceId;
  await booth.evaluate((text) => localStorage.setItem('tavix-cabin-activation-v1', text), JSON.stringify(record));
  await until(() => inPageStorage(record.deviceId), Boolean, { timeout: 20000 });

  await writeFile(resultFile, JSON.stringify({ ok: true, ...seen }, null, 2));
} catch (error) {
  await writeFile(resultFile, JSON.stringify({ ok: false, error: String(error?.stack ?? error), ...seen }, null, 2));
} finally {
  await booth?.kill();
  process.exit(0);
}
