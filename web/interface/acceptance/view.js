// Shows the acceptance state in the dialog: check indicators, the result
// buttons (with the runtime gates), summary, progress and sync state. Runs
// whether the dialog is open or not.
import { isResultMember } from './record.js';
import { currentAcceptanceReport, liveCheck, progressText } from './report.js';
/** @import { BoothContext } from '../../controller/core/context.js' */
/** @import { AcceptanceRecord, ControllerState } from '../../controller/core/state.js' */

/** @type {Readonly<Record<string, string>>} */
const RESULT_LABELS = { pass: '通过', fail: '未通过' };
/** @param {string} value */
export const resultLabel = (value) => (Object.hasOwn(RESULT_LABELS, value) ? RESULT_LABELS[value] : '待验收');

const SUMMARY_TEXTS = {
  completed: '本机验收项目已全部通过',
  failed: '存在未通过项目，请整改后重测',
  locally_ready: '完成耳机试听和一轮真实训练后即可收口',
};

/** @type {Readonly<Record<string, string>>} */
const SYNC_TEXTS = {
  syncing: '正在同步本次验收…',
  synced: '本次验收已同步后台',
  failed: '暂未同步，请保持联网后重试',
};
/** @param {string} state */
export const syncStateText = (state) => (Object.hasOwn(SYNC_TEXTS, state) ? SYNC_TEXTS[state] : '联网后自动同步后台');

/** @param {ControllerState} state */
function indicatorValues(state) {
  const record = state.acceptance;
  return {
    checkPlatform: liveCheck(state.platformConnected),
    checkCredential: liveCheck(state.platformConnected),
    checkResource: liveCheck(state.calmResourceReady),
    checkContract: 'pass',
    checkActualRun: record.actualRunCompleted,
    checkAutomaticSync: record.automaticSync,
  };
}

/**
 * @param {Document} doc
 * @param {AcceptanceRecord} record
 */
function refreshGates(doc, record) {
  const runtimeOpen = record.actualRunCompleted === 'pass';
  for (const button of /** @type {NodeListOf<HTMLButtonElement>} */ (doc.querySelectorAll('[data-acceptance-gate]'))) {
    const gate = button.getAttribute('data-acceptance-gate');
    const value = isResultMember(gate) ? record[gate] : undefined;
    button.classList.toggle('active', value === button.getAttribute('data-acceptance-result'));
    if (button.getAttribute('data-runtime-gate')) button.disabled = !runtimeOpen;
  }
}

/** @param {BoothContext} ctx */
export function refreshAcceptanceView(ctx) {
  const { state, document: doc } = ctx;
  if (!doc.getElementById('acceptanceDialog')) return;

  for (const [id, value] of Object.entries(indicatorValues(state))) {
    const indicator = doc.getElementById(id);
    if (!indicator) continue;
    indicator.textContent = resultLabel(value);
    indicator.setAttribute('data-state', value);
  }
  refreshGates(doc, state.acceptance);

  const report = currentAcceptanceReport(ctx);
  const summary = doc.getElementById('acceptanceSummary');
  if (summary) {
    summary.textContent = SUMMARY_TEXTS[report.status];
    summary.setAttribute('data-state', report.status);
  }
  const progress = doc.getElementById('acceptanceProgress');
  if (progress) progress.textContent = progressText(report);
  const sync = doc.getElementById('acceptanceSync');
  if (sync) sync.textContent = syncStateText(state.acceptanceSyncState);
}
