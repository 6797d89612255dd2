// Every fault kind, seen the way a client sees it: raw fetch and raw sockets.
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { startSim } from './sim-harness.mjs';

let h;
let booth;
before(async () => {
  h = await startSim();
  booth = await h.enroll();
});
beforeEach(() => h.control.clearFaults());
after(() => h.close());

const createHandoff = () => h.device(booth, '/handoffs');
const readText = async (response) => ({ status: response.status, text: await response.text(), type: response.headers.get('content-type') });

describe('answer faults', () => {
  const cases = [
    ['status with a text', { kind: 'status', status: 503, message: '维护中' }, (r) => r.status === 503 && JSON.parse(r.text).message === '维护中'],
    ['status with a list', { kind: 'status', status: 400, message: ['甲', '乙'] }, (r) => r.status === 400 && JSON.parse(r.text).message.join('；') === '甲；乙'],
    ['status without message', { kind: 'status', status: 500 }, (r) => r.status === 500 && JSON.parse(r.text).message === undefined],
    ['status with an HTML body', { kind: 'status', status: 502, body: '<h1>Bad gateway</h1>' }, (r) => r.status === 502 && r.text === '<h1>Bad gateway</h1>'],
    ['non-JSON body', { kind: 'non-json' }, (r) => r.status === 200 && r.type.startsWith('text/html')],
    ['empty body', { kind: 'empty' }, (r) => r.status === 200 && r.text === ''],
    ['exact JSON', { kind: 'json', body: null }, (r) => r.status === 200 && r.text === 'null'],
    ['exact JSON with status', { kind: 'json', status: 204, body: {} }, (r) => r.status === 204 && r.text === ''],
  ];
  for (const [label, fault, seen] of cases) {
    test(label, async () => {
      h.control.addFaults({ endpoint: 'createHandoff', times: 1, ...fault });
      assert.ok(seen(await readText(await createHandoff())), label);
      assert.equal((await createHandoff()).status, 201, 'the fault is used up');
    });
  }
});

describe('connection faults', () => {
  test('a redirect is answered, not followed by the server', async () => {
    h.control.addFaults({ endpoint: 'consumeHandoff', kind: 'redirect', location: '/elsewhere' });
    const response = await fetch(`${h.sim.apiBase}/devices/${booth.deviceId}/handoffs/x/consume`, {
      method: 'POST', redirect: 'manual', headers: { 'x-device-secret': booth.deviceSecret },
    });
    assert.equal(response.status, 302);
    assert.equal(response.headers.get('location'), '/elsewhere');
    await assert.rejects(fetch(`${h.sim.apiBase}/devices/${booth.deviceId}/handoffs/x/consume`, {
      method: 'POST', redirect: 'error', headers: { 'x-device-secret': booth.deviceSecret },
    }));
  });

  test('a reset drops the connection without an answer', async () => {
    h.control.addFaults({ endpoint: 'recover', kind: 'reset', times: 1 });
    await assert.rejects(h.device(booth, '/listening-sessions/recover'));
  });

  test('a truncated answer breaks off mid-body after the operation took effect', async () => {
    h.control.addFaults({ endpoint: 'createHandoff', kind: 'truncated', times: 1 });
    const before = h.control.state().handoffs.length;
    const response = await createHandoff();
    assert.equal(response.status, 201);
    await assert.rejects(response.json());
    assert.equal(h.control.state().handoffs.length, before + 1);
  });

  test('a reset after the operation loses only the answer', async () => {
    const snapshot = await h.launch(booth);
    h.control.addFaults({ endpoint: 'cancel', kind: 'reset', after: true, times: 1 });
    await assert.rejects(h.device(booth, `/listening-sessions/${snapshot.listeningSessionId}/cancel`));
    assert.equal(h.control.state().listeningSessions.find((s) => s.listeningSessionId === snapshot.listeningSessionId).status, 'cancelled');
  });

  test('a delay holds the answer; a hang never gives one', async () => {
    h.control.addFaults({ endpoint: 'heartbeat', kind: 'delay', delayMs: 150, times: 1 });
    const snapshot = await h.launch(booth);
    const started = performance.now();
    const response = await h.device(booth, `/listening-sessions/${snapshot.listeningSessionId}/heartbeat`);
    assert.equal(response.status, 200);
    assert.ok(performance.now() - started >= 140);

    h.control.addFaults({ endpoint: 'heartbeat', kind: 'hang', times: 1 });
    await assert.rejects(fetch(`${h.sim.apiBase}/devices/${booth.deviceId}/listening-sessions/${snapshot.listeningSessionId}/heartbeat`, {
      method: 'POST', headers: { 'x-device-secret': booth.deviceSecret }, signal: AbortSignal.timeout(300),
    }), { name: 'TimeoutError' });
  });

  test('revoke turns the device away from then on', async () => {
    const record = await h.enroll();
    h.control.addFaults({ endpoint: 'createHandoff', kind: 'revoke', times: 1 });
    assert.equal((await h.device(record, '/handoffs')).status, 401);
    assert.equal((await h.device(record, '/handoffs')).status, 401);
  });

  test('"*" reaches every device endpoint, not the player files', async () => {
    h.control.addFaults({ endpoint: '*', kind: 'status', status: 503 });
    assert.equal((await createHandoff()).status, 503);
    assert.equal((await h.device(booth, '/listening-sessions/recover')).status, 503);
    assert.equal((await fetch(h.sim.wordLabUrl)).status, 200);
  });

  test('resource faults reach the calm music', async () => {
    h.control.addFaults({ endpoint: 'calmMusic', kind: 'status', status: 404, times: 1 });
    assert.equal((await fetch(`${h.sim.wordLabUrl}audio/calm-trial-c-v1.mp3?v=2`)).status, 404);
    assert.equal((await fetch(`${h.sim.wordLabUrl}audio/calm-trial-c-v1.mp3?v=2`)).status, 200);
  });
});

describe('fault descriptions', () => {
  test('are checked before any is added', () => {
    const bad = [
      { endpoint: 'nowhere', kind: 'status', status: 500 },
      { endpoint: 'redeem', kind: 'explode' },
      { endpoint: 'redeem', kind: 'status' },
      { endpoint: 'redeem', kind: 'status', status: 500, times: 0 },
      { endpoint: 'redeem', kind: 'status', status: 500, message: [1] },
      { endpoint: 'redeem', kind: 'delay' },
    ];
    for (const fault of bad) {
      assert.throws(() => h.control.addFaults([{ endpoint: 'redeem', kind: 'empty' }, fault]), TypeError, JSON.stringify(fault));
    }
    assert.deepEqual(h.control.faults(), []);
  });

  test('the oldest matching fault applies first and each counts down', async () => {
    h.control.addFaults([
      { endpoint: 'createHandoff', kind: 'status', status: 500, times: 1 },
      { endpoint: 'createHandoff', kind: 'status', status: 502, times: 2 },
    ]);
    const statuses = [];
    for (let i = 0; i < 4; i += 1) statuses.push((await createHandoff()).status);
    assert.deepEqual(statuses, [500, 502, 502, 201]);
  });
});

// node's fetch hides a half-sent body behind a generic error; a raw request
// shows the promised length and the bytes that came.
test('truncated bodies arrive shorter than their content length', async () => {
  h.control.addFaults({ endpoint: 'createHandoff', kind: 'truncated', times: 1 });
  const { promised, received } = await new Promise((resolve) => {
    const req = request(`${h.sim.apiBase}/devices/${booth.deviceId}/handoffs`, { method: 'POST', headers: { 'x-device-secret': booth.deviceSecret } }, (res) => {
      let received = 0;
      res.on('data', (chunk) => { received += chunk.length; });
      res.on('error', () => {});
      res.on('close', () => resolve({ promised: Number(res.headers['content-length']), received }));
    });
    req.on('error', () => {});
    req.end();
  });
  assert.ok(received > 0 && received < promised, `${received} of ${promised}`);
});
