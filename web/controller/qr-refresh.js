// The student QR code: fetch a handoff challenge, draw it, count down to its
// expiry and start the claim poll. The generation counter makes answers to a
// superseded refresh harmless; `busy` lets one refresh run at a time, and
// none runs while the boot's session recovery is in flight.
import { claimPoll } from './claim-poll.js';
import { setActivationStatus } from './activation-status.js';
import { createHandoff } from './device-api.js';
import { failureText } from './failure-text.js';
import { checkHandoffChallenge } from './handoff-challenge.js';
import { renderIdentityPanel } from './identity-panel.js';
import { revokeEnrollment } from './revocation.js';
import { resetTimers } from './timer-reset.js';

export const COUNTDOWN_MS = 1000;
export const QR_IMAGE_LABEL = '请用Tavix APP 扫描此二维码';

const byId = (ctx, id) => ctx.document.getElementById(id);

function setExpiryText(ctx, text) {
  const expiry = byId(ctx, 'qrExpiry');
  if (expiry) expiry.textContent = text;
}

function setRefreshEnabled(ctx, enabled) {
  const button = byId(ctx, 'refreshQr');
  if (button) button.disabled = !enabled;
}

function showNotEnrolled(ctx) {
  ctx.ui.showScreen('activation');
  renderIdentityPanel(ctx);
  ctx.ui.setStatus('本机尚未激活', 'error');
  setActivationStatus(ctx, '请先输入设备中心生成的一次性激活码');
  byId(ctx, 'cabinActivationCode')?.focus();
}

function readyStatus(config) {
  const campus = config.campusName || '所属校区';
  const label = config.deviceLabel || '学习舱';
  return `${campus} · ${label}已连接`;
}

export async function refreshQr(ctx) {
  const { state, ui, timers } = ctx;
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
    byId(ctx, 'qr')?.replaceChildren(image);
    state.platformConnected = true;
    ui.setStatus(readyStatus(config), 'ready');

    expiryTick(ctx);
    state.expiryTimer = timers.setInterval(() => expiryTick(ctx), COUNTDOWN_MS);
    claimPoll(ctx);
  } catch (error) {
    if (!onScreen()) return;
    state.platformConnected = false;
    ui.setStatus(failureText(error), 'error');
    ui.showQrMessage('二维码尚未生成');
    setExpiryText(ctx, '请检查网络后点击重试');
    if (error?.status === 401) await revokeEnrollment(ctx);
  } finally {
    if (current()) {
      state.busy = false;
      setRefreshEnabled(ctx, true);
      ctx.hooks.refreshAcceptanceView(ctx);
      ctx.hooks.scheduleAcceptanceSync(ctx);
    }
  }
}

// One tick of the expiry countdown; at 0 the booth fetches a new code itself.
export function expiryTick(ctx) {
  const { state } = ctx;
  if (!state.challenge) return;
  const msLeft = Date.parse(state.challenge.expiresAt) - ctx.now();
  const secondsLeft = Math.max(0, Math.ceil(msLeft / 1000));
  if (secondsLeft > 0) {
    setExpiryText(ctx, `二维码 ${secondsLeft} 秒后自动刷新`);
    return;
  }
  setExpiryText(ctx, '正在刷新二维码…');
  if (!state.busy) refreshQr(ctx);
}
