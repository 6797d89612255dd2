// The booth stops holding an enrollment record in memory. The QR code's
// countdown and claim-poll retry belong to the record that is going away, so
// they stop with it: nothing may run on a missing record.
import { resetTimers } from './timer-reset.js';

export function forgetConfig(ctx) {
  resetTimers(ctx);
  ctx.state.config = null;
}
