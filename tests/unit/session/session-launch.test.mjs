import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createBooth, snapshot, CLOUD } from './booth-harness.mjs';
import { startLaunch } from '../../../web/controller/session-launch.js';

const ACTIVE = 'tavix-cabin-active-listening-v1';
const beats = (booth) => booth.cloud.paths(/\/heartbeat$/).length;

test('launch: training screen, session marker, heartbeat every 20 s, label and player URL', async () => {
  const booth = createBooth();
  booth.cloud.on(/\/heartbeat$/, () => ({ body: {} }));
  const launch = snapshot({ speedMultiplier: 1.05 });
  startLaunch(booth.ctx, launch);

  assert.equal(booth.state.launch, launch);
  assert.equal(booth.visibleScreen(), 'training');
  assert.deepEqual(JSON.parse(booth.window.localStorage.getItem(ACTIVE)), {
    version: 1, deviceId: 'CAB-01', listeningSessionId: 'LS-0001-aaaa', savedAt: '2025-01-31T08:00:00.000Z',
  });
  assert.equal(booth.$('trainingLabel').textContent, '王小明 · U7 · 3词 · 连续两遍');
  assert.equal(booth.frame.getAttribute('src'),
    `${CLOUD}/word-lab/?course=C-1&unit=U-7&speed=1.1&assignmentId=ASG-1&cabin=1&playerBuild=055`);

  await booth.clock.advance(0);
  assert.equal(beats(booth), 1);
  assert.equal(booth.cloud.requests[0].path, '/devices/CAB-01/listening-sessions/LS-0001-aaaa/heartbeat');
  assert.equal(booth.cloud.requests[0].headers.get('x-device-secret'), 'secret-1');
  await booth.clock.advance(19999);
  assert.equal(beats(booth), 1);
  await booth.clock.advance(1);
  assert.equal(beats(booth), 2);
  await booth.clock.advance(40000);
  assert.equal(beats(booth), 4);
});

test('launch label falls back to "当前学生" and the unit id', () => {
  const booth = createBooth();
  const launch = snapshot({ studentDisplayName: '' });
  delete launch.lesson.unitCode;
  startLaunch(booth.ctx, launch);
  assert.equal(booth.$('trainingLabel').textContent, '当前学生 · U-7 · 3词 · 连续两遍');
});

test('every load of the player frame is handed the launch, for the word-lab origin only', () => {
  const booth = createBooth();
  const launch = snapshot();
  startLaunch(booth.ctx, launch);
  booth.frame.dispatchEvent(new booth.window.Event('load'));
  booth.frame.dispatchEvent(new booth.window.Event('load'));
  assert.equal(booth.posted.length, 2);
  for (const post of booth.posted) {
    assert.deepEqual(post.data, { type: 'tavix:apply-listening-launch', payload: launch });
    assert.equal(post.targetOrigin, CLOUD);
  }
  // a later launch replaces the arrangement instead of adding a second one
  const second = snapshot({ id: 'LS-0002-bbbb' });
  booth.state.launch = null;
  startLaunch(booth.ctx, second);
  booth.frame.dispatchEvent(new booth.window.Event('load'));
  assert.equal(booth.posted.length, 3);
  assert.equal(booth.posted[2].data.payload, second);
});

test('a refused snapshot: refusal label, no heartbeat, no player; the exit releases it', async () => {
  const booth = createBooth();
  booth.cloud
    .on(/\/cancel$/, () => ({ body: { id: 'ASG-1', state: 'ready_for_listening' } }))
    .on(/\/handoffs$/, () => 'network');
  const launch = snapshot();
  launch.lesson.words.pop();
  startLaunch(booth.ctx, launch);
  await booth.clock.advance(60000);

  assert.equal(booth.visibleScreen(), 'training');
  assert.equal(booth.$('trainingLabel').textContent, '本组词表校验未通过，请中止后重新扫码');
  assert.equal(beats(booth), 0);
  assert.equal(booth.frame.getAttribute('src'), null);
  assert.ok(booth.window.localStorage.getItem(ACTIVE), 'the session is marked open all the same');

  booth.click(booth.$('exitTraining'));
  await booth.clock.advance(0);
  assert.deepEqual(booth.cloud.requests.map((r) => r.path), [
    '/devices/CAB-01/listening-sessions/LS-0001-aaaa/cancel', '/devices/CAB-01/handoffs',
  ]);
  assert.equal(booth.state.launch, null);
  assert.equal(booth.window.localStorage.getItem(ACTIVE), null);
  assert.equal(booth.visibleScreen(), 'waiting');
});

test('a snapshot without a listening session id leaves no marker', () => {
  const booth = createBooth();
  startLaunch(booth.ctx, snapshot({ id: '' }));
  assert.equal(booth.window.localStorage.getItem(ACTIVE), null);
});

test('heartbeat failures for minutes show nothing and the session goes on', async () => {
  const booth = createBooth();
  booth.cloud.on(/\/heartbeat$/, () => 'network');
  startLaunch(booth.ctx, snapshot());
  const status = booth.$('connectionStatus').textContent;
  await booth.clock.advance(5 * 60000);
  assert.equal(beats(booth), 16);
  assert.equal(booth.toast(), '');
  assert.equal(booth.$('connectionStatus').textContent, status);
  assert.equal(booth.visibleScreen(), 'training');
});
