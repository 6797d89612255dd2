import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createBooth, snapshot, roundsCompleted, CLOUD } from '../lib/booth-harness.mjs';
import { startLaunch } from '../../../web/controller/session/launch.js';

const READY = { type: 'tavix:listening-player-ready' };

test('a ready player is sent the current launch, every time it asks', () => {
  const booth = createBooth({ enrolled: true });
  const launch = snapshot();
  startLaunch(booth.ctx, launch);
  booth.fromPlayer(READY);
  booth.fromPlayer(READY);
  assert.equal(booth.posted.length, 2);
  assert.deepEqual(booth.posted[1], { data: { type: 'tavix:apply-listening-launch', payload: launch }, targetOrigin: CLOUD });
});

test('only the player frame, only the word-lab origin, only during a session', () => {
  const booth = createBooth({ enrolled: true });
  booth.fromPlayer(READY);
  assert.equal(booth.posted.length, 0, 'before any launch');

  startLaunch(booth.ctx, snapshot());
  const otherFrame = booth.document.createElement('iframe');
  booth.document.body.append(otherFrame);
  const stranger = otherFrame.contentWindow;
  const senders = [
    { source: booth.window },
    { source: stranger },
    { source: null },
    { origin: 'https://evil.test' },
    { origin: 'http://cloud.test' },
    { origin: 'https://cloud.test:444' },
    { origin: 'null' },
  ];
  for (const sender of senders) {
    booth.fromPlayer(READY, sender);
    booth.fromPlayer(roundsCompleted(booth.state.launch), sender);
    booth.fromPlayer({ type: 'tavix:listening-launch-error', message: 'x' }, sender);
  }
  assert.equal(booth.posted.length, 0);
  assert.equal(booth.state.completion, null);
  assert.equal(booth.toast(), '');
  assert.equal(booth.cloud.callsTo('complete').length, 0);
});

test('a launch error from the player: label and toast, nothing reported', async () => {
  const booth = createBooth({ enrolled: true });
  startLaunch(booth.ctx, snapshot());
  booth.fromPlayer({ type: 'tavix:listening-launch-error', message: '音频加载失败' });
  await booth.clock.advance(0);
  assert.equal(booth.el('trainingLabel').textContent, '加载未完成：音频加载失败。请中止后重试');
  assert.equal(booth.toast(), '训练没有开始，不会记录为完成');
  assert.equal(booth.cloud.callsTo('complete').length, 0);
  assert.deepEqual(booth.visibleScreens(), ['training']);
});

test('rounds-completed that fails the evidence rule is ignored without a sign', async () => {
  const booth = createBooth({ enrolled: true });
  const launch = snapshot({ count: 30 });
  startLaunch(booth.ctx, launch);
  for (const changes of [
    { wordsCompleted: 59 }, { segmentsCompleted: 90 }, { listeningSessionId: 'LS-9999-zzzz' },
    { secondRoundCalmMusic: undefined }, { playerBuild: 55 },
  ]) booth.fromPlayer(roundsCompleted(launch, changes));
  await booth.clock.advance(0);
  assert.equal(booth.state.completion, null);
  assert.equal(booth.cloud.callsTo('complete').length, 0);
  assert.equal(booth.toast(), '');
});

// Counts the reads of the launch's lesson member: every pick of the lesson
// (and so every check of it) reads it once.
function countLessonReads(launch) {
  const { lesson } = launch;
  let reads = 0;
  Object.defineProperty(launch, 'lesson', { get: () => { reads += 1; return lesson; }, enumerable: true });
  return () => reads;
}

test('the lesson is picked once per launch, and never for a message that is not a player message', async () => {
  const booth = createBooth({ enrolled: true });
  booth.cloud.byDefault('heartbeat', () => ({ body: {} }))
    .byDefault('complete', (request) => ({ body: { id: request.path.includes('LS-0002') ? 'ASG-2' : 'ASG-1', state: 'completed' } }));
  const first = snapshot({ count: 30 });
  const done = roundsCompleted(first);
  const short = roundsCompleted(first, { wordsCompleted: 59 });
  startLaunch(booth.ctx, first);
  const reads = countLessonReads(first);

  // A busy page: other windows, other message types, ready and error messages.
  for (let i = 0; i < 40; i += 1) {
    booth.fromPlayer(done, { source: booth.window });
    booth.fromPlayer(done, { origin: 'https://evil.test' });
    booth.fromPlayer({ type: 'tavix:progress', detail: done.detail });
    booth.fromPlayer(READY);
    booth.fromPlayer({ type: 'tavix:listening-launch-error', message: '网络慢' });
  }
  assert.equal(reads(), 0, 'no lesson pick for anything but rounds-completed from the player');

  for (let i = 0; i < 40; i += 1) booth.fromPlayer(short);
  booth.fromPlayer(done);
  await booth.clock.advance(0);
  assert.deepEqual(booth.visibleScreens(), ['complete']);
  assert.equal(reads(), 1, 'one pick for the whole launch');

  // The next student: the new launch is measured afresh, once.
  const second = snapshot({ count: 12, id: 'LS-0002-bbbb', assignmentId: 'ASG-2' });
  const secondDone = roundsCompleted(second);
  const secondWrong = roundsCompleted(second, { segmentsCompleted: 1 });
  startLaunch(booth.ctx, second);
  const secondReads = countLessonReads(second);
  for (let i = 0; i < 10; i += 1) booth.fromPlayer(secondWrong);
  booth.fromPlayer(secondDone);
  await booth.clock.advance(0);
  assert.equal(secondReads(), 1);
  assert.equal(booth.cloud.callsTo('complete').length, 2);
});
