// Every change of an acceptance result goes through here: stamp, store,
// show, and send it to the cloud shortly after.
import { storeAcceptanceRecord } from './record.js';
import { scheduleAcceptanceSync } from './sync.js';
import { refreshAcceptanceView } from './view.js';
/** @import { BoothContext } from '../../controller/core/context.js' */

/** @param {BoothContext} ctx */
export function saveAcceptance(ctx) {
  storeAcceptanceRecord(ctx.storage, ctx.state.acceptance, ctx.now());
  refreshAcceptanceView(ctx);
  scheduleAcceptanceSync(ctx);
}
