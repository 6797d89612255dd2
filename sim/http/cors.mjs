// Cross-origin access for the booth's page: allowed origins are reflected,
// others get no grant; preflights admit the JSON content type and the device
// credential header.
export const ALLOWED_REQUEST_HEADERS = 'content-type, x-device-secret';

export function corsHeaders(origin, policy) {
  if (!policy.allows(origin)) return {};
  return { 'access-control-allow-origin': origin, vary: 'Origin' };
}

// Answer to an OPTIONS request: a grant for allowed origins, 403 otherwise.
export function preflightPlan(req, policy) {
  const origin = req.headers.origin;
  if (!policy.allows(origin)) {
    return { status: 403, headers: { vary: 'Origin', 'content-type': 'text/plain; charset=utf-8' }, body: Buffer.from('origin not allowed\n') };
  }
  const headers = {
    ...corsHeaders(origin, policy),
    'access-control-allow-methods': 'GET, POST, OPTIONS',
    'access-control-allow-headers': ALLOWED_REQUEST_HEADERS,
    'access-control-max-age': '600',
  };
  // Chromium asks before a public page reaches a private address.
  if (req.headers['access-control-request-private-network'] === 'true') headers['access-control-allow-private-network'] = 'true';
  return { status: 204, headers, body: Buffer.alloc(0) };
}
