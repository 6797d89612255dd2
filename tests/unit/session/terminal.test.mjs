import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  createBooth, deferred, enrollmentRecord, NETWORK_DOWN, roundsCompleted, settle, snapshot,
} from '../lib/booth-harness.mjs';
import { enrolledDuringLoad } from '../lib/late-load.mjs';
import { startLaunch } from '../../../web/controller/session/launch.js';
import { reportCompletion } from '../../../web/controller/session/terminal.js';

const ACTIVE = 'tavix-cabin-active-listening-v1';
const ACCEPTANCE = 'tavix-cabin-acceptance-v1';
const completes = (booth) => booth.cloud.callsTo('complete');
const cancels = (booth) => booth.cloud.callsTo('cancel');
const beats = (booth) => booth.cloud.callsTo('heartbeat').length;
const hidden = (element) => element.classList.contains('hidden');

function playing(options) {
  const booth = createBooth({ enrolled: true, ...options });
  booth.cloud.byDefault('heartbeat', () => ({ body: {} })).byDefault('handoffs', NETWORK_DOWN)
    .byDefault('acceptance', () => ({ body: {} }));
  const launch = snapshot();
  startLaunch(booth.ctx, launch);
  return { booth, launch };
}

test('accepted completion: body, complete screen, marker gone, heartbeat off, acceptance passed', async () => {
  const { booth, launch } = playing();
  booth.cloud.byDefault('complete', () => ({ body: { id: 'ASG-1', state: 'exam_uploaded' } }));
  booth.fromPlayer(roundsCompleted(launch));
  await booth.clock.advance(0);

  assert.equal(completes(booth).length, 1);
  assert.equal(completes(booth)[0].path, '/devices/cabin-0001/listening-sessions/LS-0001-aaaa/complete');
  assert.equal(completes(booth)[0].text,
    '{"roundsCompleted":2,"evidence":{"playerBuild":"wl-1","wordsCompleted":6,"segmentsCompleted":18,' +
    '"secondRoundCalmMusic":true,"endingPromptPlayed":true}}');
  assert.deepEqual(booth.visibleScreens(), ['complete']);
  assert.equal(booth.state.launch, null);
  assert.equal(booth.state.terminalOperation, null);
  assert.equal(booth.storage.getItem(ACTIVE), null);
  assert.equal(booth.frame.getAttribute('src'), 'about:blank');
  const stored = JSON.parse(booth.storage.getItem(ACCEPTANCE));
  assert.equal(stored.actualRunCompleted, 'pass');
  assert.equal(stored.automaticSync, 'pass');
  assert.equal(stored.updatedAt, '2025-01-31T08:00:00.000Z');

  const before = beats(booth);
  await booth.clock.advance(60000);
  assert.equal(beats(booth), before, 'no heartbeat after the session');
  assert.equal(booth.cloud.callsTo('acceptance').length, 1, 'the acceptance went out once');

  // the player speaks again after the end: ignored
  booth.fromPlayer(roundsCompleted(launch));
  booth.fromPlayer({ type: 'tavix:listening-player-ready' });
  await booth.clock.advance(0);
  assert.equal(completes(booth).length, 1);
});

test('a refused completion receipt keeps the session; re-sync reports the same proof again', async () => {
  const { booth, launch } = playing();
  let state = 'ready_for_listening';
  booth.cloud.byDefault('complete', () => ({ body: { id: 'ASG-1', state } }));
  booth.fromPlayer(roundsCompleted(launch));
  await booth.clock.advance(0);

  assert.equal(booth.toast(), '完成记录同步失败：完成回执与当前任务不一致，结果尚未确认，请点击重新同步');
  assert.equal(hidden(booth.resyncButton()), false);
  assert.deepEqual(booth.visibleScreens(), ['training']);
  assert.equal(booth.state.launch, launch);
  assert.equal(booth.state.acceptance.automaticSync, 'fail');
  assert.equal(booth.state.acceptance.actualRunCompleted, 'unknown');
  assert.ok(booth.storage.getItem(ACTIVE));
  const before = beats(booth);
  await booth.clock.advance(20000);
  assert.equal(beats(booth), before + 1, 'the heartbeat goes on');

  state = 'listening_completed';
  booth.click(booth.resyncButton());
  assert.equal(hidden(booth.resyncButton()), true, 'hidden while reporting');
  await booth.clock.advance(0);
  assert.equal(completes(booth).length, 2);
  assert.equal(completes(booth)[1].text, completes(booth)[0].text);
  assert.deepEqual(booth.visibleScreens(), ['complete']);
  assert.equal(booth.state.acceptance.automaticSync, 'pass');
});

test('a failed complete request shows the request failure in the toast', async () => {
  const { booth, launch } = playing();
  booth.cloud.byDefault('complete', () => ({ status: 409, body: { message: ['任务已被占用', '请稍后'] } }));
  booth.fromPlayer(roundsCompleted(launch));
  await booth.clock.advance(0);
  assert.equal(booth.toast(), '完成记录同步失败：任务已被占用；请稍后，请点击重新同步');
});

test('exit pressed while a completion report is in flight does nothing', async () => {
  const { booth, launch } = playing();
  const answer = deferred();
  booth.cloud.byDefault('complete', () => answer.promise);
  booth.fromPlayer(roundsCompleted(launch));
  await booth.clock.advance(0);
  assert.equal(booth.state.terminalOperation.kind, 'complete');

  booth.click(booth.el('exitTraining'));
  booth.click(booth.resyncButton());
  booth.fromPlayer(roundsCompleted(launch));
  await booth.clock.advance(0);
  assert.equal(cancels(booth).length, 0);
  assert.equal(completes(booth).length, 1);

  answer.resolve({ body: { id: 'ASG-1', state: 'completed' } });
  await booth.clock.advance(0);
  assert.deepEqual(booth.visibleScreens(), ['complete']);
});

test('proof arriving during an exit is held, and offered by re-sync when the exit fails', async () => {
  const { booth, launch } = playing();
  const exitAnswer = deferred();
  booth.cloud.byDefault('cancel', () => exitAnswer.promise)
    .byDefault('complete', () => ({ body: { id: 'ASG-1', state: 'listening_completed' } }));
  booth.click(booth.el('exitTraining'));
  await booth.clock.advance(0);
  assert.equal(booth.state.terminalOperation.kind, 'cancel');

  booth.fromPlayer(roundsCompleted(launch, { playerBuild: 'first' }));
  booth.fromPlayer(roundsCompleted(launch, { playerBuild: 'newer' }));
  await booth.clock.advance(0);
  assert.equal(completes(booth).length, 0, 'not reported during the exit');
  assert.equal(booth.state.completion.playerBuild, 'newer');

  exitAnswer.resolve({ status: 503, body: { message: '云端维护中' } });
  await booth.clock.advance(0);
  assert.equal(booth.toast(), '退出失败，任务仍保留在当前学习舱：云端维护中');
  assert.equal(booth.state.launch, launch);
  assert.equal(booth.state.terminalOperation, null);
  assert.equal(hidden(booth.resyncButton()), false);

  booth.click(booth.resyncButton());
  await booth.clock.advance(0);
  assert.equal(completes(booth).length, 1);
  assert.equal(completes(booth)[0].body.evidence.playerBuild, 'newer');
  assert.deepEqual(booth.visibleScreens(), ['complete']);
});

test('a failed exit without proof keeps the re-sync button hidden; a mismatched receipt is a failure', async () => {
  const { booth } = playing();
  booth.cloud.byDefault('cancel', () => ({ body: { id: 'ASG-2', state: 'ready_for_listening' } }));
  booth.click(booth.el('exitTraining'));
  await booth.clock.advance(0);
  assert.equal(booth.toast(), '退出失败，任务仍保留在当前学习舱：退出回执与当前任务不一致，结果尚未确认');
  assert.equal(hidden(booth.resyncButton()), true);
  assert.deepEqual(booth.visibleScreens(), ['training']);
  assert.ok(booth.storage.getItem(ACTIVE));
});

test('an accepted exit of a completed assignment ends the session without touching the acceptance', async () => {
  const { booth } = playing();
  booth.cloud.byDefault('cancel', () => ({ body: { id: 'ASG-1', state: 'completed' } }))
    .byDefault('handoffs', () => ({ status: 500 }));
  const acceptance = JSON.stringify(booth.state.acceptance);
  booth.click(booth.el('exitTraining'));
  await booth.clock.advance(0);
  assert.equal(booth.state.launch, null);
  assert.equal(booth.storage.getItem(ACTIVE), null);
  assert.equal(booth.frame.getAttribute('src'), 'about:blank');
  assert.equal(booth.cloud.callsTo('handoffs').length, 1, 'a new QR code is requested');
  assert.deepEqual(booth.visibleScreens(), ['waiting']);
  assert.equal(JSON.stringify(booth.state.acceptance), acceptance);
  const before = beats(booth);
  await booth.clock.advance(60000);
  assert.equal(beats(booth), before);
});

// A session reached the way a booth can reach one while the host's load is
// still pending: the operator enrolls, a student claims the code, and the
// player runs. The boot's late decision then changes `config` under a
// completion report or an exit in flight. (`generation` cannot move under
// them: every QR refresh stops at an active launch, so here it is compared
// and found equal, as in every accepted report and exit above.)
async function sessionDuringLoad() {
  const { f, load, booting } = await enrolledDuringLoad({ hooks: { startLaunch } });
  f.cloud.byDefault('heartbeat', { status: 200, body: {} });
  const launch = snapshot();
  f.cloud.reply('consume', { status: 200, body: launch });
  await f.clock.advance(1400);
  assert.equal(f.visibleScreens().join(), 'training');
  const origin = new URL(f.ctx.state.config.wordLabUrl).origin; // the enrollment answer's word-lab
  const fromPlayer = (data) => f.fromPlayer(data, { origin });
  return { f, load, booting, launch: f.ctx.state.launch, fromPlayer };
}

test('a completion receipt arriving after the boot found no record changes nothing', async () => {
  const { f, load, booting, launch, fromPlayer } = await sessionDuringLoad();
  const answer = f.cloud.hold('complete');
  fromPlayer(roundsCompleted(launch));
  await answer.arrived;
  assert.equal(f.ctx.state.terminalOperation.kind, 'complete');

  load.resolve(null);
  await booting;
  const acceptance = JSON.stringify(f.ctx.state.acceptance);
  answer.answer({ status: 200, body: { id: 'ASG-1', state: 'completed' } });
  await settle();

  assert.equal(f.ctx.state.launch, launch, 'the session is not ended by a report of a dropped record');
  assert.deepEqual(f.visibleScreens(), ['activation']);
  assert.equal(JSON.stringify(f.ctx.state.acceptance), acceptance);
  assert.notEqual(f.el('wordLab').getAttribute('src'), 'about:blank');
  assert.equal(f.el('toast').textContent, '');
  assert.equal(f.ctx.state.terminalOperation, null, 'the report still releases its own token');
});

test('an exit receipt arriving after the boot loaded another record neither ends the session nor asks for a code', async () => {
  const { f, load, booting, launch } = await sessionDuringLoad();
  const answer = f.cloud.hold('cancel');
  f.el('exitTraining').click();
  await answer.arrived;
  assert.equal(f.ctx.state.terminalOperation.kind, 'cancel');

  load.resolve(enrollmentRecord({ deviceId: 'from-host' }));
  await booting;
  const handoffs = f.cloud.callsTo('handoffs').length;
  const generation = f.ctx.state.generation;
  answer.answer({ status: 200, body: { id: 'ASG-1', state: 'ready_for_listening' } });
  await settle();

  assert.equal(f.ctx.state.launch, launch);
  assert.equal(f.cloud.callsTo('handoffs').length, handoffs);
  assert.equal(f.ctx.state.generation, generation);
  assert.notEqual(f.el('wordLab').getAttribute('src'), 'about:blank');
  assert.equal(f.el('toast').textContent, '');
  assert.equal(f.ctx.state.terminalOperation, null);
});

test('a completion report needs a launch, a record and proof', async () => {
  const { booth, launch } = playing();
  booth.cloud.byDefault('complete', () => ({ body: { id: 'ASG-1', state: 'completed' } }));
  await reportCompletion(booth.ctx);
  booth.state.completion = roundsCompleted(launch).detail;
  const config = booth.state.config;
  booth.state.config = null;
  await reportCompletion(booth.ctx);
  assert.equal(completes(booth).length, 0);
  booth.state.config = config;
  await reportCompletion(booth.ctx);
  assert.equal(completes(booth).length, 1);
});
