// QR handoffs and claims: challenge format, expiry, the consume sequence and
// what a newer code does to older ones.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { startSim } from './sim-harness.mjs';

let h;
let booth;
before(async () => {
  h = await startSim({ handoffTtlMs: 90_000 });
  booth = await h.enroll();
});
after(() => h.close());

const createChallenge = async (record = booth) => {
  const response = await h.device(record, '/handoffs');
  assert.equal(response.status, 201);
  return response.json();
};
const consume = (challenge, record = booth) => h.device(record, `/handoffs/${encodeURIComponent(challenge.handoffId)}/consume`);

describe('handoff challenge', () => {
  test('passes the booth\'s challenge rules', async () => {
    const challenge = await createChallenge();
    assert.equal(typeof challenge.handoffId, 'string');
    assert.notEqual(challenge.handoffId, '');
    assert.match(challenge.qrPayload, /^ZQ1:[A-Za-z0-9_-]+$/);
    assert.equal(Date.parse(challenge.expiresAt) - h.now(), 90_000);
    assert.match(challenge.expiresAt, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  });

  test('consume answers 409 until claimed, then the snapshot once, then 410', async () => {
    const challenge = await createChallenge();
    for (let i = 0; i < 3; i += 1) {
      const waiting = await consume(challenge);
      assert.equal(waiting.status, 409);
      assert.equal((await waiting.json()).message, '等待学生扫码');
    }
    const claimed = h.control.claim({ lesson: 'chinese', studentName: '阿依古丽' });
    assert.equal(claimed.handoffId, challenge.handoffId, 'a claim without handoff takes the newest open code');
    const delivered = await consume(challenge);
    assert.equal(delivered.status, 200);
    const snapshot = await delivered.json();
    assert.equal(snapshot.listeningSessionId, claimed.listeningSessionId);
    assert.equal(snapshot.assignmentId, claimed.assignmentId);
    assert.equal(snapshot.studentDisplayName, '阿依古丽');
    assert.equal(snapshot.languageLesson.wordCount, 30);
    assert.equal((await consume(challenge)).status, 410);
  });

  test('an expired code can neither be claimed nor consumed', async () => {
    const challenge = await createChallenge();
    h.tick(90_000);
    assert.equal((await consume(challenge)).status, 410);
    assert.throws(() => h.control.claim({ handoffId: challenge.handoffId }), { status: 410 });
    assert.equal(h.control.currentHandoff(), null);
  });

  test('a claim made just before expiry is still delivered', async () => {
    const challenge = await createChallenge();
    h.tick(89_000);
    h.control.claim({ handoffId: challenge.handoffId });
    h.tick(5_000);
    assert.equal((await consume(challenge)).status, 200);
  });

  test('a new code retires the older one and releases a claim never picked up', async () => {
    const old = await createChallenge();
    const claimed = h.control.claim({ handoffId: old.handoffId });
    const fresh = await createChallenge();
    assert.equal((await consume(old)).status, 410);
    assert.equal((await consume(fresh)).status, 409);
    const state = h.control.state();
    assert.equal(state.listeningSessions.find((s) => s.listeningSessionId === claimed.listeningSessionId).status, 'released');
    assert.equal(state.assignments.find((a) => a.id === claimed.assignmentId).state, 'ready_for_listening');
  });

  test('claims by scanned payload; refuses a second claim and unknown codes', async () => {
    const challenge = await createChallenge();
    const claimed = h.control.claim({ qrPayload: challenge.qrPayload });
    assert.equal(claimed.handoffId, challenge.handoffId);
    assert.throws(() => h.control.claim({ handoffId: challenge.handoffId }), { status: 409 });
    assert.throws(() => h.control.claim({ handoffId: 'hof_missing' }), { status: 404 });
  });

  test('one booth cannot consume another booth\'s code', async () => {
    const other = await h.enroll();
    const challenge = await createChallenge(other);
    assert.equal((await consume(challenge, booth)).status, 404);
  });
});

describe('launch snapshot', () => {
  test('carries the envelope the booth reads, with claim options applied', async () => {
    const snapshot = await h.launch(booth, {
      lesson: 'retraining', speedMultiplier: 1.25, listeningEvidenceSupported: false, omit: ['studentDisplayName'],
      snapshotOverrides: { courseId: 'other-course' },
    });
    assert.equal(snapshot.speedMultiplier, 1.25);
    assert.equal(snapshot.listeningEvidenceSupported, false);
    assert.equal('studentDisplayName' in snapshot, false);
    assert.equal(snapshot.courseId, 'other-course');
    assert.equal(snapshot.unitId, snapshot.languageLesson.unitId);
    assert.equal(snapshot.wordCount, snapshot.languageLesson.words.length);
    assert.ok(snapshot.listeningSessionId.length >= 8);
  });

  test('a legacy lesson travels in `lesson` with its catalogue version as course version', async () => {
    const snapshot = await h.launch(booth, { lesson: 'legacy' });
    assert.equal(snapshot.languageLesson, undefined);
    assert.equal(snapshot.courseVersionId, snapshot.lesson.catalogVersion);
  });

  test('an unknown lesson kind is refused and leaves the code open', async () => {
    const challenge = await createChallenge();
    assert.throws(() => h.control.claim({ handoffId: challenge.handoffId, lesson: 'no-such-lesson' }), { status: 400 });
    assert.equal((await consume(challenge)).status, 409);
  });
});
