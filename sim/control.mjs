// The operations a test or a person uses to drive the simulator, as plain
// functions. The HTTP control API under /__sim/ calls the same functions.
export function createControl({ cloud, faults, player, requestLog, clock, lessons }) {
  const toList = (faultOrList) => (Array.isArray(faultOrList) ? faultOrList
    : Array.isArray(faultOrList?.faults) ? faultOrList.faults : [faultOrList]);
  return {
    createEnrollmentCode: (options = {}) => cloud.createEnrollmentCode(options),
    claim: (options = {}) => cloud.claim(options),
    currentHandoff: () => cloud.currentHandoff(),
    // One fault, a list, or { faults: [...] }; all are checked before any is added.
    addFaults(faultOrList) {
      const list = toList(faultOrList);
      for (const fault of list) faults.check(fault);
      return list.map((fault) => faults.add(fault));
    },
    clearFaults: (endpoint) => faults.clear(endpoint),
    faults: () => faults.list(),
    revokeDevice: (deviceId) => cloud.revokeDevice(deviceId),
    setAssignmentState: (assignmentId, state) => cloud.setAssignmentState(assignmentId, state),
    setPlayer(change) {
      const problem = player.set(change);
      if (problem) throw new TypeError(problem);
      return player.settings();
    },
    player: () => player.snapshot(),
    advanceClock: (ms) => new Date(clock.advance(ms)).toISOString(),
    reports: () => cloud.reports(),
    requests: (endpoint) => requestLog.list(endpoint),
    clearRequests: () => requestLog.clear(),
    lessons: () => lessons.list(),
    state: () => ({
      ...cloud.snapshotState(),
      faults: faults.list(),
      player: player.snapshot(),
      lessonSource: lessons.source,
    }),
    reset() {
      cloud.reset();
      faults.clear();
      player.reset();
      requestLog.clear();
      clock.reset();
    },
  };
}
