// Where the features meet: the seams each of them fills, and the controls
// each of them answers. The one module that imports every feature; the
// features themselves reach each other only through `ctx.hooks`.
import { acceptanceSeams, wireAcceptanceControls } from '../interface/acceptance/wiring.js';
import { renderIdentityPanel } from './enrollment/identity-panel.js';
import { revokeEnrollment } from './enrollment/revocation.js';
import { showEnrollment } from './enrollment/screen.js';
import { wireEnrollmentControls } from './enrollment/submit.js';
import { refreshQr, wireHandoffControls } from './handoff/refresh.js';
import { blankPlayer, loadPlayer } from './player/frame.js';
import { installPlayerMessages } from './player/messages.js';
import { startLaunch } from './session/launch.js';
import { recoverSession } from './session/recovery.js';
import { reportCompletion, wireSessionControls } from './session/terminal.js';
/** @import { BoothContext, Seams } from './core/context.js' */

/** @type {Seams} */
export const featureSeams = Object.freeze({
  refreshQr,
  startLaunch,
  recoverSession,
  reportCompletion,
  loadPlayer,
  blankPlayer,
  showEnrollment,
  renderIdentityPanel,
  revokeEnrollment,
  ...acceptanceSeams,
});

/**
 * The controls the controller itself answers: enrollment, the QR code buttons
 * and the fullscreen toggle.
 * @param {BoothContext} ctx
 */
export function wireControllerHandlers(ctx) {
  wireHandoffControls(ctx);
  wireEnrollmentControls(ctx);
  ctx.ui.listen('toggleFullscreen', 'click', (event) => {
    const button = /** @type {HTMLElement} */ (event.currentTarget);
    const pressed = button.getAttribute('aria-pressed') === 'true';
    void ctx.ui.setFullscreen(!pressed);
  });
}

/**
 * Everything the page answers: the player's messages, then the controls of
 * the controller, the session and the acceptance.
 * @param {BoothContext} ctx
 */
export function wireBooth(ctx) {
  installPlayerMessages(ctx);
  wireControllerHandlers(ctx);
  wireSessionControls(ctx);
  wireAcceptanceControls(ctx);
}
