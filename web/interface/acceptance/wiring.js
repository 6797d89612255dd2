// The acceptance dialog's controls, and the seams through which the
// controller reaches the acceptance.
import { playCalmPreview, stopCalmPreview } from './calm-music.js';
import { playChannelTone } from './channel-tone.js';
import { chooseAcceptanceResult, openAcceptanceDialog } from './dialog.js';
import { exportAcceptanceReport, listenForPlacement } from './export.js';
import { saveAcceptance } from './save.js';
import { scheduleAcceptanceSync } from './sync.js';
import { refreshAcceptanceView } from './view.js';
/** @import { BoothContext } from '../../controller/core/context.js' */
/** @import { Seams } from '../../controller/core/context.js' */

/** @type {Pick<Seams, 'saveAcceptance' | 'refreshAcceptanceView' | 'scheduleAcceptanceSync'>} */
export const acceptanceSeams = Object.freeze({ saveAcceptance, refreshAcceptanceView, scheduleAcceptanceSync });

/** @param {BoothContext} ctx */
export function wireAcceptanceControls(ctx) {
  /**
   * @param {string} id
   * @param {string} type
   * @param {(event: Event) => void} handler
   */
  const on = (id, type, handler) => ctx.document.getElementById(id)?.addEventListener(type, handler);
  on('openAcceptance', 'click', () => { void openAcceptanceDialog(ctx); });
  on('playLeftChannel', 'click', () => playChannelTone(ctx, 'left'));
  on('playRightChannel', 'click', () => playChannelTone(ctx, 'right'));
  on('playCalmSample', 'click', () => { void playCalmPreview(ctx); });
  on('acceptanceDialog', 'click', (event) => chooseAcceptanceResult(ctx, event));
  on('acceptanceDialog', 'close', () => stopCalmPreview(ctx));
  on('exportAcceptance', 'click', () => exportAcceptanceReport(ctx));
  listenForPlacement(ctx);
}
