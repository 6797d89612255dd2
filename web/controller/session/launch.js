// A claimed launch snapshot becomes the session in progress: the training
// screen, a lesson check, heartbeats, fullscreen, and the word-lab player.
import { launchMayStart, selectedLaunchLesson } from '../../lessons/index.js';
import { memberOf } from '../../lessons/json-values.js';
import { enterPhase } from '../core/phase.js';
import { resetTimers } from '../core/state.js';
import { startHeartbeat } from './heartbeat.js';
import { writeActiveSessionRecord } from './record.js';
import { setResyncVisible } from './resync.js';
/** @import { BoothContext } from '../core/context.js' */
/** @import { LaunchSnapshot } from '../core/state.js' */

export const REFUSED_LABEL = '本组词表校验未通过，请中止后重新扫码';
const UNUSABLE_PLAYER_LABEL = '加载未完成：听词播放页地址无效。请中止后重试';
const SEPARATOR = ' · ';

/** @param {unknown} value */
const filled = (value) => value !== undefined && value !== null && value !== '';

/**
 * "王小明 · U3 · 30词 · 连续两遍"
 * @param {LaunchSnapshot} snapshot
 * @param {unknown} lesson the lesson the launch runs (any JSON value; members of an object only)
 */
export function launchLabel(snapshot, lesson) {
  const student = filled(snapshot.studentDisplayName) ? snapshot.studentDisplayName : '当前学生';
  const unitCode = memberOf(lesson, 'unitCode');
  const unit = filled(unitCode) ? unitCode : memberOf(lesson, 'unitId');
  return [student, unit ?? '', `${memberOf(lesson, 'wordCount')}词`, '连续两遍'].join(SEPARATOR);
}

/**
 * @param {BoothContext} ctx
 * @param {string} text
 */
function setTrainingLabel(ctx, text) {
  ctx.ui.setText('trainingLabel', text);
}

/**
 * The claim poll hands the snapshot over here; `launch` is set before any wait.
 * @param {BoothContext} ctx
 * @param {LaunchSnapshot} snapshot
 */
export function startLaunch(ctx, snapshot) {
  const { state } = ctx;
  resetTimers(ctx);
  setResyncVisible(ctx, false);

  state.launch = snapshot;
  enterPhase(state, 'inSession');
  writeActiveSessionRecord(ctx.storage, state.config, snapshot, ctx.now());
  state.completion = null;
  ctx.ui.showScreen('training');

  if (!launchMayStart(snapshot)) {
    setTrainingLabel(ctx, REFUSED_LABEL);
    return;
  }

  startHeartbeat(ctx);
  void ctx.ui.setFullscreen(true);
  setTrainingLabel(ctx, launchLabel(snapshot, selectedLaunchLesson(snapshot)));

  try {
    ctx.hooks.loadPlayer(ctx, snapshot);
  } catch {
    // No player can be shown; the session stays open until the operator aborts it.
    setTrainingLabel(ctx, UNUSABLE_PLAYER_LABEL);
  }
}
