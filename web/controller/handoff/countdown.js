// The code's expiry countdown: a line under the code, once a second; at 0 the
// booth asks for a new code by itself.
/** @import { BoothContext } from '../core/context.js' */

export const COUNTDOWN_MS = 1000;

/**
 * @param {BoothContext} ctx
 * @param {string} text
 */
export function setExpiryText(ctx, text) {
  ctx.ui.setLineText('qrExpiry', text);
}

/**
 * One tick of the countdown.
 * @param {BoothContext} ctx
 */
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
  if (!state.busy) void ctx.hooks.refreshQr(ctx);
}

/**
 * Shows the time left at once, then every second.
 * @param {BoothContext} ctx
 */
export function startCountdown(ctx) {
  expiryTick(ctx);
  ctx.state.expiryTimer = ctx.timers.setInterval(() => expiryTick(ctx), COUNTDOWN_MS);
}
