// The simulator's clock: the injected time source plus an offset that tests
// (in process or over the control API) move forward to expire codes.
export function createClock(source = Date.now) {
  let offset = 0;
  return {
    now: () => source() + offset,
    advance(ms) {
      if (!Number.isFinite(ms) || ms < 0) throw new TypeError('advanceMs must be a non-negative number of milliseconds');
      offset += ms;
      return source() + offset;
    },
    reset() { offset = 0; },
  };
}
