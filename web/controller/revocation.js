// The cloud refused the booth's credential: forget the enrollment and return
// to the enrollment screen. The status line keeps the refusal that the QR
// refresh has already shown.
import { clearActivation } from './activation-store.js';
import { setActivationStatus } from './activation-status.js';
import { forgetConfig } from './config-reset.js';
import { renderIdentityPanel } from './identity-panel.js';

export const REVOKED_TEXT = '本机激活已失效或设备已停用，请在设备中心重新生成激活码';

export async function revokeEnrollment(ctx) {
  forgetConfig(ctx);
  try {
    await clearActivation(ctx);
  } catch {
    // Nothing to add on screen: the booth is already out of enrollment, and a
    // stored record that survived is refused by the cloud again next time.
  }
  renderIdentityPanel(ctx);
  ctx.ui.showScreen('activation');
  setActivationStatus(ctx, REVOKED_TEXT);
}
