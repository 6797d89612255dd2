import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createBooth, snapshot, roundsCompleted, CLOUD } from './booth-harness.mjs';
import { startLaunch } from '../../../web/controller/session-launch.js';

const READY = { type: 'tavix:listening-player-ready' };

test('a ready player is sent the current launch, every time it asks', () => {
  const booth = createBooth();
  const launch = snapshot();
  startLaunch(booth.ctx, launch);
  booth.fromPlayer(READY);
  booth.fromPlayer(READY);
  assert.equal(booth.posted.length, 2);
  assert.deepEqual(booth.posted[1], { data: { type: 'tavix:apply-listening-launch', payload: launch }, targetOrigin: CLOUD });
});

test('only the player frame, only the word-lab origin, only during a session', () => {
  const booth = createBooth();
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
  assert.equal(booth.cloud.paths(/\/complete$/).length, 0);
});

test('a launch error from the player: label and toast, nothing reported', async () => {
  const booth = createBooth();
  startLaunch(booth.ctx, snapshot());
  booth.fromPlayer({ type: 'tavix:listening-launch-error', message: '音频加载失败' });
  await booth.clock.advance(0);
  assert.equal(booth.$('trainingLabel').textContent, '加载未完成：音频加载失败。请中止后重试');
  assert.equal(booth.toast(), '训练没有开始，不会记录为完成');
  assert.equal(booth.cloud.paths(/\/complete$/).length, 0);
  assert.equal(booth.visibleScreen(), 'training');
});

test('rounds-completed that fails the evidence rule is ignored without a sign', async () => {
  const booth = createBooth();
  const launch = snapshot({ count: 30 });
  startLaunch(booth.ctx, launch);
  for (const changes of [
    { wordsCompleted: 59 }, { segmentsCompleted: 90 }, { listeningSessionId: 'LS-9999-zzzz' },
    { secondRoundCalmMusic: undefined }, { playerBuild: 55 },
  ]) booth.fromPlayer(roundsCompleted(launch, changes));
  await booth.clock.advance(0);
  assert.equal(booth.state.completion, null);
  assert.equal(booth.cloud.paths(/\/complete$/).length, 0);
  assert.equal(booth.toast(), '');
});
