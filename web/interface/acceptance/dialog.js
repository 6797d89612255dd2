// The acceptance dialog: opening it (with a fresh resource probe) and the
// installer's verdicts on its result buttons.
import { probeCalmResource } from './calm-music.js';
import { isResultMember, isResultValue } from './record.js';
import { saveAcceptance } from './save.js';
import { refreshAcceptanceView } from './view.js';
/** @import { BoothContext } from '../../controller/core/context.js' */

/** @param {BoothContext} ctx */
export async function openAcceptanceDialog(ctx) {
  const { state, document: doc } = ctx;
  if (!state.config) {
    ctx.ui.showToast('请先激活学习舱');
    return;
  }
  const dialog = /** @type {HTMLDialogElement} */ (doc.getElementById('acceptanceDialog'));
  if (!dialog.open) dialog.showModal();
  refreshAcceptanceView(ctx);
  await probeCalmResource(ctx);
}

/** @param {Element & { disabled?: boolean }} element */
const isDisabled = (element) => element.disabled === true || element.hasAttribute('disabled');

/**
 * @param {BoothContext} ctx
 * @param {Event} event a click inside the dialog
 */
export function chooseAcceptanceResult(ctx, event) {
  const target = /** @type {Element | null} */ (event.target);
  const button = typeof target?.closest === 'function' ? target.closest('[data-acceptance-gate]') : null;
  if (!button || isDisabled(button)) return;
  const gate = button.getAttribute('data-acceptance-gate');
  const result = button.getAttribute('data-acceptance-result');
  if (!isResultMember(gate) || !isResultValue(result)) return;
  ctx.state.acceptance[gate] = result;
  saveAcceptance(ctx);
}
