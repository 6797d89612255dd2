// The cloud refused the booth's credential: forget the enrollment and return
// to the enrollment screen. The status line keeps the refusal that the QR
// refresh has already shown.
import { clearEnrollmentRecord } from '../core/enrollment-record.js';
import { forgetConfig } from '../core/state.js';
import { showEnrollment } from './screen.js';
/** @import { BoothContext } from '../core/context.js' */

export const REVOKED_TEXT = '本机激活已失效或设备已停用，请在设备中心重新生成激活码';

/** @param {BoothContext} ctx */
export async function revokeEnrollment(ctx) {
  forgetConfig(ctx);
  try {
    await clearEnrollmentRecord(ctx);
  } catch {
    // Nothing to add on screen: the booth is already out of enrollment, and a
    // stored record that survived is refused by the cloud again next time.
  }
  showEnrollment(ctx, REVOKED_TEXT);
}
