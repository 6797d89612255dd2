// The booth over TLS: a test build made for an https host name
// (tools/test-extra-tls.sh builds it and runs this file) talks to the local
// cloud simulator through a TLS front on loopback. The booth runs in a mount
// namespace of its own whose trust bundle holds only a test authority made
// here and whose /etc/hosts maps the host name to loopback; nothing else on
// the machine trusts that authority or knows that name.
// A whole visit goes over TLS; a self-signed, a wrong-host, an expired and a
// stalled server each end an enrollment with the request layer's failure text
// within its time-out, save nothing and send nothing in plain http, and the
// booth enrolls with one more press once the server is mended.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const ORIGIN = process.env.TAVIX_TLS_ORIGIN;
const BOOTH = process.env.TAVIX_TLS_BOOTH_BIN && resolve(process.env.TAVIX_TLS_BOOTH_BIN);
const skip = !(ORIGIN && BOOTH && existsSync(BOOTH)) && 'needs a booth built for an https origin: tools/test-extra-tls.sh';

const REQUEST_TIMEOUT_MS = 12000;
const UNREACHABLE = '未能连接云端，请检查网络；若网页可打开，请联系安装调试人员核对连接配置';
const TIMED_OUT = '连接超时，操作结果尚未确认，请核对后再操作';
const RECORD_KEY = 'tavix-cabin-activation-v1';
const RECORD_FILE = join('com.velmo.durvo.cabin', 'cabin-activation-v1.json');

const QR_SHOWN = `!!document.querySelector('#qr canvas') && document.getElementById('connectionStatus').dataset.state === 'ready'`;
const screenShown = (id) => `!document.getElementById(${JSON.stringify(id)}).classList.contains('hidden')`;
const byId = (id) => `document.getElementById(${JSON.stringify(id)}).textContent`;

let work;
let sim;
let front;
let launchBooth;
let namespaceEnv;
const booths = new Set();
const times = [];

before(async () => {
  if (skip) return;
  const { makeTestCertificates } = await import('./lib/test-certificates.mjs');
  const { startTlsFront } = await import('./lib/tls-front.mjs');
  const { startSimulator } = await import('../../sim/simulator.mjs');
  const url = new URL(ORIGIN);
  work = await mkdtemp(join(tmpdir(), 'tavix-tls-'));
  const certs = makeTestCertificates(join(work, 'certs'), url.hostname);
  const hosts = join(work, 'hosts');
  await writeFile(hosts, `127.0.0.1 localhost\n::1 localhost\n127.0.0.1 ${url.hostname}\n`);
  namespaceEnv = { TAVIX_NS_BOOTH: BOOTH, TAVIX_NS_CA_BUNDLE: certs.caFile, TAVIX_NS_HOSTS: hosts };

  sim = await startSimulator({ port: 0, publicOrigin: ORIGIN, player: { pace: 'fast' } });
  front = await startTlsFront({ port: Number(url.port || 443), target: sim.port, servers: certs.servers });
  // The booth driver starts the program named here: the namespace around the https build.
  process.env.TAVIX_BOOTH_BIN = fileURLToPath(new URL('./lib/booth-in-namespace.sh', import.meta.url));
  ({ launchBooth } = await import('./lib/booth.mjs'));
});

after(async () => {
  for (const booth of booths) await booth.kill();
  await front?.close();
  await sim?.close();
  if (work) await rm(work, { recursive: true, force: true });
  if (times.length) console.log(`TLS failure texts (ms):\n${times.map((t) => `  ${t}`).join('\n')}`);
});

async function boothOnEnrollment() {
  const booth = await launchBooth({ env: namespaceEnv });
  booths.add(booth);
  await booth.waitFor(screenShown('activation'), { timeout: 15000 });
  return booth;
}

async function typeCodeAndPress(booth) {
  const { code } = sim.control.createEnrollmentCode({ deviceLabel: '九号舱', campusName: '东校区' });
  await booth.evaluate((value) => {
    document.getElementById('cabinActivationCode').value = value;
    document.getElementById('activationForm').requestSubmit();
  }, code);
}

const pressEnroll = (booth) => booth.evaluate(`document.querySelector('#activationForm button[type="submit"]').click()`);

test('a whole visit goes over TLS to the https cloud', { skip }, async () => {
  front.play('good');
  const booth = await boothOnEnrollment();
  await typeCodeAndPress(booth);
  await booth.waitFor(QR_SHOWN, { timeout: 20000 });
  sim.control.claim({ lesson: 'chinese', studentName: '孙三' });
  await booth.waitFor(screenShown('training'), { timeout: 15000 });
  await booth.waitFor(screenShown('complete'), { timeout: 60000 });
  assert.equal(sim.control.requests('complete').length, 1);
  // the player frame came from the cloud origin over TLS as well
  assert.ok(sim.control.state().listeningSessions.some((s) => s.heartbeatCount >= 1));
  const counts = front.counts();
  assert.ok(counts.handshakes.good > 0);
  assert.equal(counts.plainText, 0);
  await booth.kill();
  booths.delete(booth);
});

const FAULTY_SERVERS = [
  { server: 'selfSigned', name: 'a self-signed', text: UNREACHABLE },
  { server: 'wrongHost', name: 'a wrong-host', text: UNREACHABLE },
  { server: 'expired', name: 'an expired', text: UNREACHABLE },
  { server: 'stalled', name: 'a stalled', text: TIMED_OUT, atLeastMs: REQUEST_TIMEOUT_MS - 500 },
];

for (const { server, name, text, atLeastMs = 0 } of FAULTY_SERVERS) {
  test(`${name} server: the failure text within the time-out, nothing saved, one press once mended`, { skip }, async () => {
    const booth = await boothOnEnrollment();
    front.play(server);
    const redeems = sim.control.requests('redeem').length;
    const before = front.counts();

    const pressed = Date.now();
    await typeCodeAndPress(booth);
    await booth.waitFor(`${byId('activationStatus')} === ${JSON.stringify(text)}`,
      { timeout: REQUEST_TIMEOUT_MS + 15000, interval: 50 });
    const shown = Date.now();
    const sinceConnection = shown - front.counts().lastConnectionAt;
    times.push(`${server}: ${shown - pressed} after the press, ${sinceConnection} after the connection`);
    // A refused certificate fails the request before its time-out (the text
    // tells the two apart); a stalled server is cut off by the time-out, which
    // starts before the connection does.
    assert.ok(shown - pressed >= atLeastMs, `failure text after ${shown - pressed} ms`);
    assert.ok(sinceConnection < REQUEST_TIMEOUT_MS + 3000, `failure text ${sinceConnection} ms after the connection`);

    assert.ok(await booth.evaluate(screenShown('activation')));
    assert.equal(await booth.evaluate(`localStorage.getItem(${JSON.stringify(RECORD_KEY)})`), null);
    for (const folder of ['.config', join('.local', 'share')]) assert.equal(existsSync(join(booth.home, folder, RECORD_FILE)), false);
    assert.equal(sim.control.requests('redeem').length, redeems, 'a request reached the cloud');
    const after = front.counts();
    assert.equal(after.plainText, before.plainText, 'the booth spoke plain http to the cloud port');
    assert.equal(after.handshakes.good ?? 0, before.handshakes.good ?? 0);

    front.play('good');
    await pressEnroll(booth);
    await booth.waitFor(QR_SHOWN, { timeout: 20000 });
    assert.equal(sim.control.requests('redeem').length, redeems + 1);
    assert.ok(existsSync(join(booth.home, '.config', RECORD_FILE)));
    await booth.kill();
    booths.delete(booth);
  });
}
