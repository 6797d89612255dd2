// Sends the acceptance report to the cloud, 350 ms after the last change, so a
// burst of changes goes out once. There is no retry timer: the next change,
// probe, QR refresh or export sends it again.
import { postAcceptanceReport } from '../../controller/core/device-api.js';
import { buildAcceptanceSyncBody, currentAcceptanceReport } from './report.js';
import { refreshAcceptanceView } from './view.js';
/** @import { BoothContext } from '../../controller/core/context.js' */

export const ACCEPTANCE_SYNC_DELAY_MS = 350;

/** @param {BoothContext} ctx */
export async function runAcceptanceSync(ctx) {
  const { state } = ctx;
  if (!state.config) return;
  state.acceptanceSyncState = 'syncing';
  refreshAcceptanceView(ctx);
  try {
    await postAcceptanceReport(ctx, buildAcceptanceSyncBody(currentAcceptanceReport(ctx)));
    state.acceptanceSyncState = 'synced';
  } catch {
    state.acceptanceSyncState = 'failed';
  }
  refreshAcceptanceView(ctx);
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
