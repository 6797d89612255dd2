// The acceptance dialog's controls.
import { openAcceptanceDialog, chooseAcceptanceResult } from './acceptance-dialog.js';
import { playChannelTone } from './acceptance-channel.js';
import { playCalmPreview, stopCalmPreview } from './acceptance-preview.js';
import { exportAcceptanceReport } from './acceptance-export.js';

export function wireAcceptanceControls(ctx) {
  const on = (id, type, handler) => ctx.document.getElementById(id)?.addEventListener(type, handler);
  on('openAcceptance', 'click', () => { void openAcceptanceDialog(ctx); });
  on('playLeftChannel', 'click', () => playChannelTone(ctx, 'left'));
  on('playRightChannel', 'click', () => playChannelTone(ctx, 'right'));
  on('playCalmSample', 'click', () => { void playCalmPreview(ctx); });
  on('acceptanceDialog', 'click', (event) => chooseAcceptanceResult(ctx, event));
  on('acceptanceDialog', 'close', () => stopCalmPreview(ctx));
  on('exportAcceptance', 'click', () => exportAcceptanceReport(ctx));
}
