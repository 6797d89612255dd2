// Maps device API paths (under /api/v1) to the endpoint they name and the
// operation of the stand-in cloud that answers them.

// Path segments, each percent-decoded; null when a segment does not decode.
export function pathSegments(pathname) {
  try {
    return pathname.split('/').slice(1).map((segment) => decodeURIComponent(segment));
  } catch {
    return null;
  }
}

// segments: the decoded segments after "api", "v1".
export function matchDeviceRoute(segments) {
  const [first, deviceId, collection, item, action, ...rest] = segments;
  if (first === 'cabin-activations' && deviceId === 'redeem' && segments.length === 2) return { endpoint: 'redeem', params: {} };
  if (first !== 'devices' || !deviceId || rest.length) return null;
  if (collection === 'handoffs') {
    if (segments.length === 3) return { endpoint: 'createHandoff', params: { deviceId } };
    if (segments.length === 5 && item && action === 'consume') return { endpoint: 'consumeHandoff', params: { deviceId, handoffId: item } };
  }
  if (collection === 'listening-sessions') {
    if (segments.length === 4 && item === 'recover') return { endpoint: 'recover', params: { deviceId } };
    if (segments.length === 5 && item && ['heartbeat', 'complete', 'cancel'].includes(action)) {
      return { endpoint: action, params: { deviceId, listeningSessionId: item } };
    }
  }
  if (collection === 'cabin-acceptance-reports' && segments.length === 3) return { endpoint: 'acceptanceReport', params: { deviceId } };
  return null;
}

// Runs the endpoint's operation; returns [status, answer] or throws CloudError.
export function answerDeviceRequest(cloud, { endpoint, params }, body, secret) {
  if (endpoint === 'redeem') return [201, cloud.redeem(body)];
  const device = cloud.authenticate(params.deviceId, secret);
  switch (endpoint) {
    case 'createHandoff': return [201, cloud.createHandoff(device)];
    case 'consumeHandoff': return [200, cloud.consumeHandoff(device, params.handoffId)];
    case 'recover': return [200, cloud.recover(device)];
    case 'heartbeat': return [200, cloud.heartbeat(device, params.listeningSessionId)];
    case 'complete': return [200, cloud.complete(device, params.listeningSessionId, body)];
    case 'cancel': return [200, cloud.cancel(device, params.listeningSessionId)];
    case 'acceptanceReport': return [201, cloud.acceptanceReport(device, body)];
    default: throw new Error(`unrouted endpoint ${endpoint}`);
  }
}
