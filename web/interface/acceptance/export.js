// Exports the de-identified acceptance report as a JSON file through the web
// view's own download handling, and sends it to the cloud at the same time.
import { currentAcceptanceReport, reportFileName, reportFileText } from './report.js';
import { runAcceptanceSync } from './sync.js';
/** @import { BoothContext } from '../../controller/core/context.js' */

/** @param {BoothContext} ctx */
export function exportAcceptanceReport(ctx) {
  const { document: doc, window: win } = ctx;
  const report = currentAcceptanceReport(ctx);
  void runAcceptanceSync(ctx);

  const file = new win.Blob([reportFileText(report)], { type: 'application/json' });
  const url = win.URL.createObjectURL(file);
  const link = doc.createElement('a');
  link.href = url;
  link.download = reportFileName(report.checkedAt);
  doc.body.append(link);
  link.click();
  link.remove();
  win.URL.revokeObjectURL(url);
  ctx.ui.showToast('脱敏验收报告已导出');
}
