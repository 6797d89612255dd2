// Sends the acceptance report to the cloud, 350 ms after the last change, so a
// burst of changes goes out once. There is no retry timer: the next change,
// probe, QR refresh or export sends it again. Syncs may overlap (an export
// starts one at once); each takes a token, and only the newest sync's answer
// sets the sync state. A report that changed while its sync was in flight is
// sent again when the answer comes.
import { postAcceptanceReport } from '../../controller/core/device-api.js';
import { beginOperation, finishOperation } from '../../controller/core/phase.js';
import { buildAcceptanceSyncBody, currentAcceptanceReport } from './report.js';
import { refreshAcceptanceView } from './view.js';
/** @import { BoothContext } from '../../controller/core/context.js' */
/** @import { AcceptanceSyncBody } from './report.js' */

export const ACCEPTANCE_SYNC_DELAY_MS = 350;

/** @param {BoothContext} ctx */
export async function runAcceptanceSync(ctx) {
  const { state } = ctx;
  if (!state.config) return;
  const token = beginOperation(state, 'acceptanceSync');
  state.acceptanceSyncState = 'syncing';
  refreshAcceptanceView(ctx);
  const body = buildAcceptanceSyncBody(currentAcceptanceReport(ctx));
  /** @type {'synced' | 'failed'} */
  let outcome = 'synced';
  try {
    await postAcceptanceReport(ctx, body);
  } catch {
    outcome = 'failed';
  }
  if (!finishOperation(state, token)) return;
  if (state.config && reportChangedSince(ctx, body)) {
    await runAcceptanceSync(ctx);
    return;
  }
  state.acceptanceSyncState = outcome;
  refreshAcceptanceView(ctx);
}

/**
 * Whether the results now differ from those the body carried (its time aside).
 * @param {BoothContext} ctx
 * @param {AcceptanceSyncBody} sent
 */
function reportChangedSince(ctx, sent) {
  const now = buildAcceptanceSyncBody(currentAcceptanceReport(ctx));
  return JSON.stringify({ ...now, checkedAt: '' }) !== JSON.stringify({ ...sent, checkedAt: '' });
}

/** @param {BoothContext} ctx */
export function scheduleAcceptanceSync(ctx) {
  const { state, timers } = ctx;
  timers.clearTimeout(state.acceptanceSyncTimer);
  state.acceptanceSyncTimer = 0;
  if (!state.config) return;
  state.acceptanceSyncTimer = timers.setTimeout(() => {
    state.acceptanceSyncTimer = 0;
    void runAcceptanceSync(ctx);
  }, ACCEPTANCE_SYNC_DELAY_MS);
}
