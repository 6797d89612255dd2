// Start of the booth: load the enrollment record (moving a browser-run
// leftover into the host), then either the enrollment screen or, after
// releasing any session left open, the student QR code.
import { loadEnrollmentRecord } from './enrollment-record.js';
import { failureText } from './failure-text.js';
import { ACTIVE_SESSION_KEY, removeStored } from './page-storage.js';
import { beginOperation, enterPhase, finishOperation, isCurrent } from './phase.js';
import { forgetConfig, resetTimers, useConfig } from './state.js';
/** @import { BoothContext } from './context.js' */

export const BOOT_TEXTS = Object.freeze({
  waitingForEnrollment: '等待首次激活',
  askForCode: '请向总部或机构管理员取得本机的一次性激活码',
  recordFaulty: '激活信息异常',
  regenerateCode: '。请在设备中心重新生成激活码',
});

/** @param {BoothContext} ctx */
export async function boot(ctx) {
  const { state, hooks } = ctx;
  let record;
  try {
    record = await loadEnrollmentRecord(ctx);
    if (!record) {
      forgetConfig(ctx, { byBoot: true });
      removeStored(ctx.storage, ACTIVE_SESSION_KEY);
      hooks.showEnrollment(ctx, BOOT_TEXTS.askForCode, {
        status: [BOOT_TEXTS.waitingForEnrollment, 'pending'],
        focus: true,
      });
      return;
    }
    // An operator may have enrolled while the load was still pending; the
    // boot's own decision replaces whatever that started.
    resetTimers(ctx);
    useConfig(ctx, record, { byBoot: true });
    // The built-in service URLs win over whatever the stored record says.
    record.apiBase = ctx.settings.apiBase;
    record.wordLabUrl = ctx.settings.wordLabUrl;
    hooks.renderIdentityPanel(ctx);
  } catch (error) {
    forgetConfig(ctx, { byBoot: true });
    hooks.showEnrollment(ctx, failureText(error) + BOOT_TEXTS.regenerateCode, {
      status: [BOOT_TEXTS.recordFaulty, 'error'],
    });
    return;
  }

  // Recovery shuts the QR refresh out while it runs. Should a refresh have
  // taken over all the same (its start retires the recovery's token), its
  // code stays: the boot does not replace it.
  const token = beginOperation(state, 'boot');
  enterPhase(state, 'recovering');
  let recovered = false;
  try {
    recovered = await hooks.recoverSession(ctx);
  } finally {
    const current = isCurrent(state, token);
    finishOperation(state, token);
    recovered = recovered && current;
  }
  if (recovered) await hooks.refreshQr(ctx);
}
