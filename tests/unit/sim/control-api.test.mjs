// The control API over HTTP, the claim page, and the lessons a claim can carry
// judged by the booth's own lesson checks.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { launchMayStart, selectedLaunchLesson } from '../../../web/lessons/index.js';
import { isLoopbackAddress } from '../../../sim/http/loopback.mjs';
import { startSim } from './sim-harness.mjs';

let h;
before(async () => { h = await startSim(); });
after(() => h.close());

const control = async (method, path, body) => {
  const response = await fetch(`${h.sim.origin}/__sim/${path}`, {
    method, headers: body === undefined ? {} : { 'content-type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
  });
  return { status: response.status, body: await response.json() };
};

describe('control API', () => {
  test('drives a whole visit: code, enrollment, claim, faults, state, reset', async () => {
    const { body: { code } } = await control('POST', 'enrollment-codes', { deviceLabel: '演示舱' });
    const record = await (await h.post('/cabin-activations/redeem', { body: h.redeemBody(code) })).json();
    assert.equal(record.deviceLabel, '演示舱');
    const challenge = await (await h.device(record, '/handoffs')).json();
    assert.equal((await control('GET', 'handoffs/current')).body.handoffId, challenge.handoffId);

    const claimed = await control('POST', 'claim', { lesson: 'legacy', studentName: '王芳' });
    assert.equal(claimed.status, 200);
    assert.equal(claimed.body.snapshot.studentDisplayName, '王芳');
    assert.equal((await control('POST', 'claim', { lesson: 'legacy' })).status, 404, 'no open code left');

    const added = await control('POST', 'faults', { faults: [{ endpoint: 'heartbeat', kind: 'status', status: 500 }] });
    assert.equal(added.body.faults.length, 1);
    assert.equal((await control('POST', 'faults', { endpoint: 'heartbeat', kind: 'bogus' })).status, 400);
    assert.equal((await control('DELETE', 'faults?endpoint=heartbeat')).body.faults.length, 0);

    await h.device(record, `/handoffs/${challenge.handoffId}/consume`);
    const state = (await control('GET', 'state')).body;
    assert.equal(state.listeningSessions.at(-1).deliveredAt !== null, true);
    assert.ok(!JSON.stringify(state).includes(record.deviceSecret));
    const requests = (await control('GET', 'requests?endpoint=redeem')).body.requests;
    assert.ok(requests.every((r) => !r.body.activationCode.includes(code.slice(12))), 'the code is redacted');

    assert.equal((await control('POST', 'devices/nobody/revoke')).status, 404);
    assert.equal((await control('POST', `devices/${record.deviceId}/revoke`)).status, 200);
    assert.equal((await h.device(record, '/handoffs')).status, 401);

    assert.equal((await control('POST', 'reset')).status, 200);
    assert.equal((await control('GET', 'state')).body.devices.length, 0);
  });

  test('moves the clock forward for expiry', async () => {
    const record = await h.enroll();
    const challenge = await (await h.device(record, '/handoffs')).json();
    const { body } = await control('POST', 'clock', { advanceMs: 91_000 });
    assert.ok(Date.parse(body.now) >= Date.parse(challenge.expiresAt));
    assert.equal((await h.device(record, `/handoffs/${challenge.handoffId}/consume`)).status, 410);
    assert.equal((await control('POST', 'clock', { advanceMs: -1 })).status, 400);
  });

  test('refuses unknown operations, wrong methods and non-JSON bodies', async () => {
    assert.equal((await control('GET', 'nothing-here')).status, 404);
    assert.equal((await control('GET', 'reset')).status, 405);
    const plain = await fetch(`${h.sim.origin}/__sim/claim`, { method: 'POST', headers: { 'content-type': 'text/plain' }, body: '{}' });
    assert.equal(plain.status, 415);
  });

  test('answers only callers on this machine', () => {
    const cases = [['127.0.0.1', true], ['127.8.9.1', true], ['::1', true], ['::ffff:127.0.0.1', true],
      ['10.0.0.7', false], ['::ffff:192.168.1.4', false], ['fe80::1', false], [undefined, false]];
    for (const [address, local] of cases) assert.equal(isLoopbackAddress(address), local, String(address));
  });
});

describe('claim page', () => {
  test('lists the open codes and claims one from a form', async () => {
    const record = await h.enroll();
    const challenge = await (await h.device(record, '/handoffs')).json();
    const page = await fetch(h.sim.claimUrl);
    assert.match(page.headers.get('content-security-policy'), /default-src 'none'/);
    const html = await page.text();
    assert.ok(html.includes(challenge.handoffId));
    assert.ok(html.includes('value="retraining"'));

    const form = new URLSearchParams({ handoffId: challenge.handoffId, lesson: 'retraining', studentName: '<b>马克</b>', speedMultiplier: '0.75' });
    const claimed = await fetch(h.sim.claimUrl, { method: 'POST', body: form });
    assert.equal(claimed.status, 200);
    const snapshot = await (await h.device(record, `/handoffs/${challenge.handoffId}/consume`)).json();
    assert.equal(snapshot.studentDisplayName, '<b>马克</b>');
    assert.equal(snapshot.speedMultiplier, 0.75);
    assert.equal(snapshot.listeningEvidenceSupported, false, 'an unticked box means no evidence');
    assert.equal(snapshot.unitId, snapshot.languageLesson.unitId);

    const again = await fetch(h.sim.claimUrl, { method: 'POST', body: form });
    assert.equal(again.status, 409);
    assert.ok((await again.text()).includes('二维码已被认领或已失效'));
  });
});

// Each kind claimed through the simulator, then judged by the booth's checks.
async function judgeEveryKind(harness) {
  const record = await harness.enroll();
  const kinds = harness.control.lessons();
  for (const { kind, valid, refusal } of kinds) {
    const snapshot = await harness.launch(record, { lesson: kind });
    assert.equal(launchMayStart(snapshot), valid, kind);
    if (snapshot.languageLesson) {
      let message = null;
      try { selectedLaunchLesson(snapshot); } catch (error) { message = error.message; }
      assert.equal(message, refusal, kind);
    }
  }
  return kinds;
}

describe('lesson kinds', () => {
  test('of the simulator\'s own course start on the booth or are refused for their reason', async () => {
    await judgeEveryKind(h);
  });

  test('of the shared course do the same, with a kind for every refusal it can produce', async () => {
    const course = await startSim({ lessons: 'course' });
    try {
      const kinds = await judgeEveryKind(course);
      assert.ok(kinds.filter((k) => k.kind.startsWith('broken:')).length >= 30);
      assert.match(course.control.state().lessonSource, /^course /);
    } finally {
      await course.close();
    }
  });
});
