// The panel on the enrollment screen that names the booth this machine has
// become. Every value from the record is escaped before it enters markup.
/** @import { BoothContext } from '../core/context.js' */

/** @param {BoothContext} ctx */
export function renderIdentityPanel(ctx) {
  const { state, ui } = ctx;
  const panel = ui.element('activationIdentity');
  const back = ui.element('backToScan');
  const { config } = state;
  if (!config) {
    back?.classList.add('hidden');
    if (panel) {
      panel.classList.add('hidden');
      panel.replaceChildren();
    }
    return;
  }
  back?.classList.remove('hidden');
  if (!panel) return;
  panel.classList.remove('hidden');
  const label = ui.escapeHtml(nonEmpty(config.deviceLabel) ?? '本学习舱');
  const tenant = ui.escapeHtml(nonEmpty(config.tenantName) ?? '');
  const campus = ui.escapeHtml(nonEmpty(config.campusName) ?? '');
  const deviceId = ui.escapeHtml(config.deviceId);
  panel.innerHTML =
    `<div><strong>${label} · 已激活</strong></div>` +
    `<div>${tenant}${campus ? ` · ${campus}` : ''}</div>` +
    `<div><small>设备编号 ${deviceId}</small></div>`;
}

/**
 * @param {unknown} value
 * @returns {unknown}
 */
function nonEmpty(value) {
  return value === undefined || value === null || value === '' ? null : value;
}
