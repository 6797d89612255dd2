import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createBooth, CLOUD, NETWORK_DOWN, snapshot } from '../lib/booth-harness.mjs';
import { startLaunch } from '../../../web/controller/session/launch.js';

const ACTIVE = 'tavix-cabin-active-listening-v1';
const beats = (booth) => booth.cloud.callsTo('heartbeat').length;

test('launch: training screen, session marker, heartbeat every 20 s, label and player URL', async () => {
  const booth = createBooth({ enrolled: true });
  booth.cloud.byDefault('heartbeat', () => ({ body: {} }));
  const launch = snapshot({ speedMultiplier: 1.05 });
  startLaunch(booth.ctx, launch);

  assert.equal(booth.state.launch, launch);
  assert.deepEqual(booth.visibleScreens(), ['training']);
  assert.deepEqual(JSON.parse(booth.storage.getItem(ACTIVE)), {
    version: 1, deviceId: 'cabin-0001', listeningSessionId: 'LS-0001-aaaa', savedAt: '2025-01-31T08:00:00.000Z',
  });
  assert.equal(booth.el('trainingLabel').textContent, '王小明 · U7 · 3词 · 连续两遍');
  assert.equal(booth.frame.getAttribute('src'),
    `${CLOUD}/word-lab/?course=C-1&unit=U-7&speed=1.1&assignmentId=ASG-1&cabin=1&playerBuild=055`);

  await booth.clock.advance(0);
  assert.equal(beats(booth), 1);
  assert.equal(booth.cloud.calls[0].path, '/devices/cabin-0001/listening-sessions/LS-0001-aaaa/heartbeat');
  assert.equal(booth.cloud.calls[0].headers.get('x-device-secret'), 'secret-0001');
  await booth.clock.advance(19999);
  assert.equal(beats(booth), 1);
  await booth.clock.advance(1);
  assert.equal(beats(booth), 2);
  await booth.clock.advance(40000);
  assert.equal(beats(booth), 4);
});

test('launch label falls back to "当前学生" and the unit id', () => {
  const booth = createBooth({ enrolled: true });
  const launch = snapshot({ studentDisplayName: '' });
  delete launch.lesson.unitCode;
  startLaunch(booth.ctx, launch);
  assert.equal(booth.el('trainingLabel').textContent, '当前学生 · U-7 · 3词 · 连续两遍');
});

test('every load of the player frame is handed the launch, for the word-lab origin only', () => {
  const booth = createBooth({ enrolled: true });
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
  const booth = createBooth({ enrolled: true });
  booth.cloud
    .byDefault('cancel', () => ({ body: { id: 'ASG-1', state: 'ready_for_listening' } }))
    .byDefault('handoffs', NETWORK_DOWN);
  const launch = snapshot();
  launch.lesson.words.pop();
  startLaunch(booth.ctx, launch);
  await booth.clock.advance(60000);

  assert.deepEqual(booth.visibleScreens(), ['training']);
  assert.equal(booth.el('trainingLabel').textContent, '本组词表校验未通过，请中止后重新扫码');
  assert.equal(beats(booth), 0);
  assert.equal(booth.frame.getAttribute('src'), null);
  assert.ok(booth.storage.getItem(ACTIVE), 'the session is marked open all the same');

  booth.click(booth.el('exitTraining'));
  await booth.clock.advance(0);
  assert.deepEqual(booth.cloud.calls.map((r) => r.path), [
    '/devices/cabin-0001/listening-sessions/LS-0001-aaaa/cancel', '/devices/cabin-0001/handoffs',
  ]);
  assert.equal(booth.state.launch, null);
  assert.equal(booth.storage.getItem(ACTIVE), null);
  assert.deepEqual(booth.visibleScreens(), ['waiting']);
});

test('a snapshot without a listening session id leaves no marker', () => {
  const booth = createBooth({ enrolled: true });
  startLaunch(booth.ctx, snapshot({ id: '' }));
  assert.equal(booth.storage.getItem(ACTIVE), null);
});

test('heartbeat failures for minutes show nothing and the session goes on', async () => {
  const booth = createBooth({ enrolled: true });
  booth.cloud.byDefault('heartbeat', NETWORK_DOWN);
  startLaunch(booth.ctx, snapshot());
  const status = booth.el('connectionStatus').textContent;
  await booth.clock.advance(5 * 60000);
  assert.equal(beats(booth), 16);
  assert.equal(booth.toast(), '');
  assert.equal(booth.el('connectionStatus').textContent, status);
  assert.deepEqual(booth.visibleScreens(), ['training']);
});
