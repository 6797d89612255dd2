// Enrolling the booth with the one-time code from the cloud's device center.
import { clientBuild } from '../core/context.js';
import { redeemEnrollmentCode } from '../core/device-api.js';
import { saveEnrollmentRecord } from '../core/enrollment-record.js';
import { failureText } from '../core/failure-text.js';
import { installationId } from '../core/installation-id.js';
import { beginOperation, finishOperation, isCurrent } from '../core/phase.js';
import { forgetConfig, useConfig } from '../core/state.js';
import { renderIdentityPanel } from './identity-panel.js';
import { setEnrollmentStatus, showEnrollment } from './screen.js';
/** @import { BoothContext } from '../core/context.js' */
/** @import { EnrollmentRecord } from '../core/state.js' */

export const ENROLLMENT_TEXTS = Object.freeze({
  submitting: '正在连接云端并激活本机…',
  activated: '激活成功，正在生成学生扫码二维码…',
  failedAfterSave: '本机已激活，进入扫码页时出现异常；请退出程序后重新打开',
});

/**
 * @param {BoothContext} ctx
 * @param {Event} [event] the form's submit event
 */
export async function submitEnrollment(ctx, event) {
  event?.preventDefault();
  const { state, ui } = ctx;
  const form = /** @type {HTMLFormElement | null} */ (ui.element('activationForm'));
  /** @type {HTMLButtonElement | null | undefined} */
  const submit = form?.querySelector('button[type="submit"]');
  const field = form?.elements.namedItem('activationCode');
  const value = field && 'value' in field ? field.value : undefined;
  const activationCode = typeof value === 'string' ? value.trim() : '';
  const previous = state.config;
  // The boot's decision, should it come while this runs, retires the token:
  // the record the boot put in use is then never replaced by `previous`.
  const token = beginOperation(state, 'enrollment');
  if (submit) submit.disabled = true;
  setEnrollmentStatus(ctx, ENROLLMENT_TEXTS.submitting);

  let saved = false;
  try {
    const id = await installationId(ctx);
    /** @type {EnrollmentRecord} */
    const record = await redeemEnrollmentCode(ctx, { activationCode, installationId: id, clientBuild: clientBuild(ctx) });
    useConfig(ctx, record);
    await saveEnrollmentRecord(ctx, record);
    saved = true;
    form?.reset();
    renderIdentityPanel(ctx);
    setEnrollmentStatus(ctx, ENROLLMENT_TEXTS.activated);
    await ctx.hooks.refreshQr(ctx);
  } catch (error) {
    if (saved) {
      renderIdentityPanel(ctx);
      setEnrollmentStatus(ctx, ENROLLMENT_TEXTS.failedAfterSave);
    } else if (isCurrent(state, token)) {
      if (!previous) forgetConfig(ctx);
      else useConfig(ctx, previous);
      showEnrollment(ctx, failureText(error));
    }
  } finally {
    finishOperation(state, token);
    if (submit) submit.disabled = false;
  }
}

/**
 * The enrollment form's submit runs the enrollment.
 * @param {BoothContext} ctx
 */
export function wireEnrollmentControls(ctx) {
  ctx.ui.listen('activationForm', 'submit', (event) => { void submitEnrollment(ctx, event); });
}
