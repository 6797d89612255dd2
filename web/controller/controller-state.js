// The controller's single state record. Property names are shared with the
// session and acceptance modules, which read and write several of them.
export function createControllerState({ acceptance = null } = {}) {
  return {
    config: null,
    challenge: null,
    launch: null,
    pollTimer: 0,
    expiryTimer: 0,
    heartbeatTimer: 0,
    acceptanceSyncTimer: 0,
    acceptanceSyncState: 'unknown',
    completing: false,
    terminalOperation: null,
    platformConnected: null,
    calmResourceReady: null,
    acceptance,
    calmPreview: null,
    generation: 0,
    busy: false,
    // The boot's session recovery is in flight: no QR code may be shown (and
    // claimed) before the cloud has released what this booth held open.
    recovering: false,
    polling: null,
    completion: null,
  };
}
