// Enrolling the booth with the one-time code from the cloud's device center.
import { saveActivation } from './activation-store.js';
import { setActivationStatus } from './activation-status.js';
import { clientBuild } from './booth-context.js';
import { forgetConfig } from './config-reset.js';
import { redeemActivation } from './device-api.js';
import { failureText } from './failure-text.js';
import { renderIdentityPanel } from './identity-panel.js';
import { installationId } from './installation-id.js';
import { refreshQr } from './qr-refresh.js';

export const ENROLLMENT_TEXTS = Object.freeze({
  submitting: '正在连接云端并激活本机…',
  activated: '激活成功，正在生成学生扫码二维码…',
  failedAfterSave: '本机已激活，进入扫码页时出现异常；请退出程序后重新打开',
});

export async function submitEnrollment(ctx, event) {
  event?.preventDefault();
  const { document, state, ui } = ctx;
  const form = document.getElementById('activationForm');
  const submit = form?.querySelector('button[type="submit"]');
  const field = form?.elements.namedItem('activationCode');
  const activationCode = typeof field?.value === 'string' ? field.value.trim() : '';
  const previous = state.config;
  if (submit) submit.disabled = true;
  setActivationStatus(ctx, ENROLLMENT_TEXTS.submitting);

  let saved = false;
  try {
    const id = await installationId(ctx);
    const record = await redeemActivation(ctx, { activationCode, installationId: id, clientBuild: clientBuild(ctx) });
    state.config = record;
    await saveActivation(ctx, record);
    saved = true;
    form?.reset();
    renderIdentityPanel(ctx);
    setActivationStatus(ctx, ENROLLMENT_TEXTS.activated);
    await refreshQr(ctx);
  } catch (error) {
    if (saved) {
      renderIdentityPanel(ctx);
      setActivationStatus(ctx, ENROLLMENT_TEXTS.failedAfterSave);
    } else {
      if (!previous) forgetConfig(ctx);
      else state.config = previous;
      renderIdentityPanel(ctx);
      setActivationStatus(ctx, failureText(error));
      ui.showScreen('activation');
    }
  } finally {
    if (submit) submit.disabled = false;
  }
}
