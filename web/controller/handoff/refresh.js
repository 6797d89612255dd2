// The student QR code: fetch a handoff challenge, check it, draw it, then
// count down to its expiry and start the claim poll. The generation counter
// makes answers to a superseded refresh harmless; `busy` lets one refresh run
// at a time, and none runs while the boot's session recovery is in flight.
import { createHandoff } from '../core/device-api.js';
import { failureStatus, failureText } from '../core/failure-text.js';
import { resetTimers } from '../core/state.js';
import { checkHandoffChallenge } from './challenge-check.js';
import { claimPoll } from './claim-poll.js';
import { setExpiryText, startCountdown } from './countdown.js';
/** @import { BoothContext } from '../core/context.js' */
/** @import { EnrollmentRecord } from '../core/state.js' */

export const QR_IMAGE_LABEL = '请用Tavix APP 扫描此二维码';

/**
 * @param {BoothContext} ctx
 * @param {boolean} enabled
 */
function setRefreshEnabled(ctx, enabled) {
  const button = /** @type {HTMLButtonElement | null} */ (ctx.document.getElementById('refreshQr'));
  if (button) button.disabled = !enabled;
}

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

  state.busy = true;
  resetTimers(ctx);
  const generation = ++state.generation;
  const config = state.config;
  const current = () => state.generation === generation;
  // The boot's late decision or a failed enrollment may take the record away
  // while the request runs; the screen is then theirs, not this refresh's.
  const onScreen = () => current() && state.config === config;

  state.challenge = null;
  ui.showScreen('waiting');
  setRefreshEnabled(ctx, false);
  ui.showQrMessage('正在生成二维码…');
  ui.setStatus('正在连接云端', 'pending');
  setExpiryText(ctx, '请稍候');

  try {
    const answer = await createHandoff(ctx);
    if (!onScreen()) return;
    const challenge = checkHandoffChallenge(answer, ctx.now());
    const image = await ctx.renderQr(challenge.qrPayload);
    if (!onScreen()) return;

    image.setAttribute('role', 'img');
    image.setAttribute('aria-label', QR_IMAGE_LABEL);
    state.challenge = challenge;
    ctx.document.getElementById('qr')?.replaceChildren(image);
    state.platformConnected = true;
    ui.setStatus(readyStatus(config), 'ready');

    startCountdown(ctx);
    claimPoll(ctx);
  } catch (error) {
    if (!onScreen()) return;
    state.platformConnected = false;
    ui.setStatus(failureText(error), 'error');
    ui.showQrMessage('二维码尚未生成');
    setExpiryText(ctx, '请检查网络后点击重试');
    if (failureStatus(error) === 401) await ctx.hooks.revokeEnrollment(ctx);
  } finally {
    if (current()) {
      state.busy = false;
      setRefreshEnabled(ctx, true);
      ctx.hooks.refreshAcceptanceView(ctx);
      ctx.hooks.scheduleAcceptanceSync(ctx);
    }
  }
}

/**
 * The three buttons that ask for a new code: on the waiting screen, after a
 * completed session, and back from the enrollment screen.
 * @param {BoothContext} ctx
 */
export function wireHandoffControls(ctx) {
  for (const id of ['backToScan', 'refreshQr', 'nextStudent']) {
    ctx.document.getElementById(id)?.addEventListener('click', () => { void refreshQr(ctx); });
  }
}
