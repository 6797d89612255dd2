// Stops every timer the controller runs between operations. A pending
// acceptance sync is dropped until the next one is scheduled.
export function resetTimers(ctx) {
  const { state, timers } = ctx;
  timers.clearTimeout(state.pollTimer);
  timers.clearInterval(state.expiryTimer);
  timers.clearInterval(state.heartbeatTimer);
  timers.clearTimeout(state.acceptanceSyncTimer);
  state.pollTimer = 0;
  state.expiryTimer = 0;
  state.heartbeatTimer = 0;
}
