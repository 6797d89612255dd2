// Listening sessions: heartbeats, completion and exit receipts, recovery, and
// the acceptance reports a booth syncs.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { completionReceiptAccepted, evidenceFor, exitReceiptAccepted, startSim } from './sim-harness.mjs';

let h;
let booth;
before(async () => {
  h = await startSim();
  booth = await h.enroll();
});
after(() => h.close());

const session = (snapshot, action, body) => h.device(booth, `/listening-sessions/${snapshot.listeningSessionId}/${action}`, { body });
const sessionState = (snapshot) => h.control.state().listeningSessions.find((s) => s.listeningSessionId === snapshot.listeningSessionId);
const assignmentState = (snapshot) => h.control.state().assignments.find((a) => a.id === snapshot.assignmentId).state;

describe('listening session', () => {
  test('heartbeats are counted while the session is open and refused after its end', async () => {
    const snapshot = await h.launch(booth);
    for (let i = 0; i < 3; i += 1) assert.equal((await session(snapshot, 'heartbeat')).status, 200);
    assert.equal(sessionState(snapshot).heartbeatCount, 3);
    await session(snapshot, 'cancel');
    assert.equal((await session(snapshot, 'heartbeat')).status, 409);
  });

  test('a proven completion gives a receipt the booth accepts, again when reported twice', async () => {
    const snapshot = await h.launch(booth);
    const body = { roundsCompleted: 2, evidence: evidenceFor(30) };
    const first = await session(snapshot, 'complete', body);
    assert.equal(first.status, 200);
    const receipt = await first.json();
    assert.ok(completionReceiptAccepted(receipt, snapshot.assignmentId));
    assert.deepEqual(sessionState(snapshot).completion, body);
    assert.deepEqual(await (await session(snapshot, 'complete', body)).json(), receipt);
  });

  test('a completion without proof is refused with the reasons', async () => {
    const snapshot = await h.launch(booth);
    const cases = [
      [{ roundsCompleted: 1, evidence: evidenceFor(30) }, ['必须完整播放两遍']],
      [{ roundsCompleted: 2 }, ['缺少播放证据']],
      [{ roundsCompleted: 2, evidence: { ...evidenceFor(30), wordsCompleted: 59 } }, ['播放词数应为 60']],
      [{ roundsCompleted: 2, evidence: { ...evidenceFor(30), segmentsCompleted: 90, endingPromptPlayed: 'yes' } }, ['播放片段数应为 180', '结束提示未播放']],
      [{ roundsCompleted: 2, evidence: { ...evidenceFor(30), secondRoundCalmMusic: undefined, playerBuild: 7 } }, ['播放器版本缺失', '第二遍未播放舒缓音乐']],
    ];
    for (const [body, messages] of cases) {
      const response = await session(snapshot, 'complete', body);
      assert.equal(response.status, 400);
      assert.deepEqual((await response.json()).message, messages);
    }
    assert.equal(sessionState(snapshot).status, 'open');
  });

  test('a player without evidence completes with the round count alone', async () => {
    const snapshot = await h.launch(booth, { lesson: 'legacy', listeningEvidenceSupported: false });
    const response = await session(snapshot, 'complete', { roundsCompleted: 2 });
    assert.ok(completionReceiptAccepted(await response.json(), snapshot.assignmentId));
  });

  test('an exit returns the assignment for listening; a completed one keeps its state', async () => {
    const open = await h.launch(booth);
    const exitReceipt = await (await session(open, 'cancel')).json();
    assert.equal(exitReceipt.state, 'ready_for_listening');
    assert.ok(exitReceiptAccepted(exitReceipt, open.assignmentId));
    assert.equal((await session(open, 'complete', { roundsCompleted: 2, evidence: evidenceFor(30) })).status, 409);

    const done = await h.launch(booth);
    await session(done, 'complete', { roundsCompleted: 2, evidence: evidenceFor(30) });
    h.control.setAssignmentState(done.assignmentId, 'exam_uploaded');
    const late = await (await session(done, 'cancel')).json();
    assert.equal(late.state, 'exam_uploaded');
    assert.ok(exitReceiptAccepted(late, done.assignmentId));
  });

  test('another booth\'s session is not found', async () => {
    const snapshot = await h.launch(booth);
    const other = await h.enroll();
    const response = await h.device(other, `/listening-sessions/${snapshot.listeningSessionId}/heartbeat`);
    assert.equal(response.status, 404);
  });

  test('recovery releases whatever the booth left open', async () => {
    const fresh = await h.enroll();
    const first = await h.launch(fresh);
    const response = await h.device(fresh, '/listening-sessions/recover');
    assert.equal(response.status, 200);
    assert.deepEqual(await response.json(), { releasedCount: 1, releasedListeningSessionIds: [first.listeningSessionId] });
    assert.equal(sessionState(first).status, 'released');
    assert.equal(assignmentState(first), 'ready_for_listening');
    assert.deepEqual(await (await h.device(fresh, '/listening-sessions/recover')).json(), { releasedCount: 0, releasedListeningSessionIds: [] });
  });
});

describe('acceptance reports', () => {
  const checks = Object.fromEntries(['platformConnection', 'registeredCabinCredential', 'calmAudioResource', 'exactTwoRoundContract',
    'leftChannel', 'rightChannel', 'calmSample', 'twoRoundsContinuous', 'roundTwoMusic', 'actualRunCompleted', 'automaticSync']
    .map((name) => [name, 'pass']));
  const syncBody = (change = {}) => ({
    reportScope: 'target_hardware', schemaVersion: 'tavix-cabin-acceptance-v1', checkedAt: '2026-11-02T08:00:00.123Z',
    clientBuild: '0.5.13', checks: { ...checks }, identityAndCredentialFieldsAbsent: true, ...change,
  });

  test('are kept with their status for inspection', async () => {
    const response = await h.device(booth, '/cabin-acceptance-reports', { body: syncBody({ checks: { ...checks, leftChannel: 'unknown' } }) });
    assert.equal(response.status, 201);
    assert.equal((await response.json()).status, 'locally_ready');
    const [report] = h.control.reports().slice(-1);
    assert.equal(report.deviceId, booth.deviceId);
    assert.equal(report.body.checks.leftChannel, 'unknown');
  });

  test('a malformed sync body is refused', async () => {
    const cases = [
      syncBody({ reportScope: 'lab' }),
      syncBody({ checkedAt: '2026-11-02' }),
      syncBody({ checks: { ...checks, automaticSync: 'ok' } }),
      syncBody({ identityAndCredentialFieldsAbsent: 'true' }),
    ];
    for (const body of cases) assert.equal((await h.device(booth, '/cabin-acceptance-reports', { body })).status, 400);
  });
});
