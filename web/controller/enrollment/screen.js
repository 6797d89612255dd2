// The enrollment screen: the form for the one-time code, the message line
// under it and the panel naming the booth. Shown by the boot, by a QR refresh
// without a record, by a revoked credential and by a failed submit.
import { enterPhase } from '../core/phase.js';
import { renderIdentityPanel } from './identity-panel.js';
/** @import { BoothContext, EnrollmentScreenOptions } from '../core/context.js' */

/**
 * The message line under the enrollment form.
 * @param {BoothContext} ctx
 * @param {string} text
 */
export function setEnrollmentStatus(ctx, text) {
  ctx.ui.setText('activationStatus', text);
}

/**
 * @param {BoothContext} ctx
 * @param {string} message the text under the form
 * @param {EnrollmentScreenOptions} [options]
 */
export function showEnrollment(ctx, message, { status, focus = false } = {}) {
  renderIdentityPanel(ctx);
  ctx.ui.showScreen('activation');
  if (status) ctx.ui.setStatus(...status);
  setEnrollmentStatus(ctx, message);
  enterPhase(ctx.state, 'enrolling');
  if (focus) ctx.ui.focus('cabinActivationCode');
}
