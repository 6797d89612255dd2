// Exports the de-identified acceptance report as a JSON file through the web
// view's own download handling, and sends it to the cloud at the same time.
// Inside the booth the file counts as exported once the host says it has
// placed it in the download folder (or the host's failure notice is shown
// instead); in a plain browser the browser places the file itself, and the
// export counts as done once the file has been handed to it.
import { isHosted } from '../../controller/core/host-bridge.js';
import { currentAcceptanceReport, reportFileName, reportFileText } from './report.js';
import { runAcceptanceSync } from './sync.js';
/** @import { BoothContext } from '../../controller/core/context.js' */

export const EXPORTED_TEXT = '脱敏验收报告已导出';

/** @type {WeakMap<BoothContext, Set<string>>} */
const awaitingPlacement = new WeakMap();

/** @param {BoothContext} ctx */
export function exportAcceptanceReport(ctx) {
  const { document: doc, window: win } = ctx;
  const report = currentAcceptanceReport(ctx);
  void runAcceptanceSync(ctx);

  const name = reportFileName(report.checkedAt);
  const file = new win.Blob([reportFileText(report)], { type: 'application/json' });
  const url = win.URL.createObjectURL(file);
  const link = doc.createElement('a');
  link.href = url;
  link.download = name;
  if (isHosted(ctx)) pendingExports(ctx).add(name);
  doc.body.append(link);
  link.click();
  link.remove();
  win.URL.revokeObjectURL(url);
  if (!isHosted(ctx)) ctx.ui.showToast(EXPORTED_TEXT);
}

/** @param {BoothContext} ctx */
function pendingExports(ctx) {
  let names = awaitingPlacement.get(ctx);
  if (!names) awaitingPlacement.set(ctx, (names = new Set()));
  return names;
}

/**
 * The host placed a file, or gave up on it: an export of that name is done.
 * @param {BoothContext} ctx
 * @param {unknown} detail the event's detail, from the host
 * @returns {boolean} whether it ended an export of this page
 */
function endExport(ctx, detail) {
  const fileName = typeof detail === 'object' && detail !== null && 'fileName' in detail ? detail.fileName : undefined;
  return typeof fileName === 'string' && pendingExports(ctx).delete(fileName);
}

/**
 * The host's word on the exported files.
 * @param {BoothContext} ctx
 */
export function listenForPlacement(ctx) {
  ctx.window.addEventListener?.('tavix:download-placed', (event) => {
    if (endExport(ctx, /** @type {CustomEvent<unknown>} */ (event).detail)) ctx.ui.showToast(EXPORTED_TEXT);
  });
  // The installer must not walk away believing a file was saved that was not.
  ctx.window.addEventListener?.('tavix:download-failed', (event) => {
    const detail = /** @type {CustomEvent<{ message?: unknown }>} */ (event).detail;
    endExport(ctx, detail);
    if (typeof detail?.message === 'string') ctx.ui.showToast(detail.message);
  });
}
