// Every change of an acceptance result goes through here: stamp, store,
// show, and send it to the cloud shortly after.
import { storeAcceptanceRecord } from './acceptance-record.js';
import { refreshAcceptanceView } from './acceptance-view.js';
import { scheduleAcceptanceSync } from './acceptance-sync.js';

export function saveAcceptance(ctx) {
  storeAcceptanceRecord(ctx.storage, ctx.state.acceptance, ctx.now());
  refreshAcceptanceView(ctx);
  scheduleAcceptanceSync(ctx);
}
