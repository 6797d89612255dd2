// The acceptance dialog: opening it (with a fresh resource probe) and the
// installer's verdicts on its result buttons.
import { RESULT_MEMBERS, RESULT_VALUES } from './acceptance-record.js';
import { refreshAcceptanceView } from './acceptance-view.js';
import { probeCalmResource } from './acceptance-probe.js';
import { saveAcceptance } from './acceptance-save.js';

export async function openAcceptanceDialog(ctx) {
  const { state, document: doc } = ctx;
  if (!state.config) {
    ctx.ui.showToast('请先激活学习舱');
    return;
  }
  const dialog = doc.getElementById('acceptanceDialog');
  if (!dialog.open) dialog.showModal();
  refreshAcceptanceView(ctx);
  await probeCalmResource(ctx);
}

const isDisabled = (element) => element.disabled === true || element.hasAttribute('disabled');

export function chooseAcceptanceResult(ctx, event) {
  const target = event.target;
  const button = typeof target?.closest === 'function' ? target.closest('[data-acceptance-gate]') : null;
  if (!button || isDisabled(button)) return;
  const gate = button.getAttribute('data-acceptance-gate');
  const result = button.getAttribute('data-acceptance-result');
  if (!RESULT_MEMBERS.includes(gate) || !RESULT_VALUES.includes(result)) return;
  ctx.state.acceptance[gate] = result;
  saveAcceptance(ctx);
}
