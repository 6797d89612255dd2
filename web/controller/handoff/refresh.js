// The student QR code: fetch a handoff challenge, check it, draw it, then
// count down to its expiry and start the claim poll. Each refresh holds a
// token: its answers count only while the token is current (a later refresh,
// a new record or none retires it). One refresh runs at a time (`busy`), and
// none runs while the boot's session recovery is in flight.
import { createHandoff } from '../core/device-api.js';
import { failureStatus, failureText } from '../core/failure-text.js';
import { beginOperation, enterPhase, finishOperation, isCurrent } from '../core/phase.js';
import { resetTimers } from '../core/state.js';
import { checkHandoffChallenge } from './challenge-check.js';
import { claimPoll } from './claim-poll.js';
import { setExpiryText, startCountdown } from './countdown.js';
/** @import { BoothContext } from '../core/context.js' */
/** @import { EnrollmentRecord } from '../core/state.js' */

export const QR_IMAGE_LABEL = '请用Tavix APP 扫描此二维码';

/** @param {BoothContext} ctx */
function showNotEnrolled(ctx) {
  ctx.hooks.showEnrollment(ctx, '请先输入设备中心生成的一次性激活码', {
    status: ['本机尚未激活', 'error'],
    focus: true,
  });
}

/** @param {EnrollmentRecord} config */
function readyStatus(config) {
  const campus = config.campusName || '所属校区';
  const label = config.deviceLabel || '学习舱';
  return `${campus} · ${label}已连接`;
}

/** @param {BoothContext} ctx */
export async function refreshQr(ctx) {
  const { state, ui } = ctx;
  if (state.busy || state.recovering || state.launch) return;
  if (!state.config) {
    showNotEnrolled(ctx);
    return;
  }
  if (state.polling) {
    await state.polling;
    if (state.launch || state.busy || state.recovering) return;
    // The enrollment may have been revoked while this refresh waited.
    if (!state.config) {
      showNotEnrolled(ctx);
      return;
    }
  }

  // The boot's late decision or a failed enrollment may take the record away
  // while the request runs (retiring this token); the screen is then theirs.
  const token = beginOperation(state, 'refresh');
  enterPhase(state, 'codeShown');
  resetTimers(ctx);
  state.generation += 1;
  const config = state.config;

  state.challenge = null;
  ui.showScreen('waiting');
  ui.setEnabled('refreshQr', false);
  ui.showQrMessage('正在生成二维码…');
  ui.setStatus('正在连接云端', 'pending');
  setExpiryText(ctx, '请稍候');

  let revoked = false;
  try {
    const request = createHandoff(ctx);
    // The encoder sets itself up (the first time: loads libqrencode) while
    // the request is in flight.
    void ctx.renderQr.prepare?.();
    const answer = await request;
    if (!isCurrent(state, token)) return;
    const challenge = checkHandoffChallenge(answer, ctx.now());
    const image = await ctx.renderQr(challenge.qrPayload);
    if (!isCurrent(state, token)) return;

    image.setAttribute('role', 'img');
    image.setAttribute('aria-label', QR_IMAGE_LABEL);
    state.challenge = challenge;
    ui.showQrImage(image);
    state.platformConnected = true;
    ui.setStatus(readyStatus(config), 'ready');

    startCountdown(ctx);
    claimPoll(ctx);
  } catch (error) {
    if (!isCurrent(state, token)) return;
    state.platformConnected = false;
    ui.setStatus(failureText(error), 'error');
    ui.showQrMessage('二维码尚未生成');
    setExpiryText(ctx, '请检查网络后点击重试');
    revoked = failureStatus(error) === 401;
  } finally {
    if (finishOperation(state, token)) {
      ui.setEnabled('refreshQr', true);
      ctx.hooks.refreshAcceptanceView(ctx);
      ctx.hooks.scheduleAcceptanceSync(ctx);
    }
  }
  // The refresh has ended; the refused credential is forgotten after it.
  if (revoked) await ctx.hooks.revokeEnrollment(ctx);
}

/**
 * The three buttons that ask for a new code: on the waiting screen, after a
 * completed session, and back from the enrollment screen.
 * @param {BoothContext} ctx
 */
export function wireHandoffControls(ctx) {
  for (const id of ['backToScan', 'refreshQr', 'nextStudent']) {
    ctx.ui.listen(id, 'click', () => { void refreshQr(ctx); });
  }
}
