// The control API under /__sim/: the simulator's operations over HTTP, for
// tests that drive a simulator in another process and for people at the
// demo. Answers only loopback callers (checked by the dispatcher).
import { CloudError } from '../cloud/cloud-error.mjs';
import { jsonPlan } from './response-plan.mjs';
import { pathSegments } from './device-routes.mjs';
import { readJsonBody } from './request-body.mjs';

export function createControlApi(control) {
  // [method, path pattern (":name" is one segment), handler({ body, params, query })]
  const routes = [
    ['GET', 'state', () => control.state()],
    ['POST', 'reset', () => (control.reset(), { reset: true })],
    ['POST', 'enrollment-codes', ({ body }) => control.createEnrollmentCode(body ?? {})],
    ['POST', 'claim', ({ body }) => control.claim(body ?? {})],
    ['GET', 'handoffs/current', () => control.currentHandoff() ?? { handoff: null }],
    ['GET', 'faults', () => ({ faults: control.faults() })],
    ['POST', 'faults', ({ body }) => ({ added: control.addFaults(body), faults: control.faults() })],
    ['DELETE', 'faults', ({ query }) => (control.clearFaults(query.get('endpoint') ?? undefined), { faults: control.faults() })],
    ['GET', 'reports', () => ({ reports: control.reports() })],
    ['GET', 'requests', ({ query }) => ({ requests: control.requests(query.get('endpoint') ?? undefined) })],
    ['DELETE', 'requests', () => (control.clearRequests(), { requests: [] })],
    ['POST', 'devices/:deviceId/revoke', ({ params }) => {
      if (!control.revokeDevice(params.deviceId)) throw new CloudError(404, '设备不存在');
      return { revoked: params.deviceId };
    }],
    ['POST', 'assignments/:assignmentId', ({ params, body }) => control.setAssignmentState(params.assignmentId, body?.state)],
    ['GET', 'player', () => control.player()],
    ['POST', 'player', ({ body }) => control.setPlayer(body ?? {})],
    ['POST', 'clock', ({ body }) => ({ now: control.advanceClock(body?.advanceMs) })],
    ['GET', 'lessons', () => ({ lessons: control.lessons() })],
  ].map(([method, pattern, handler]) => ({ method, parts: pattern.split('/'), handler }));

  function match(segments) {
    const candidates = [];
    for (const route of routes) {
      if (route.parts.length !== segments.length) continue;
      const params = {};
      const fits = route.parts.every((part, i) => (part.startsWith(':') ? ((params[part.slice(1)] = segments[i]), true) : part === segments[i]));
      if (fits) candidates.push({ route, params });
    }
    return candidates;
  }

  return async function handle(req, url) {
    const segments = pathSegments(url.pathname)?.slice(1);
    const candidates = segments ? match(segments) : [];
    if (candidates.length === 0) return jsonPlan(404, { message: 'no such control operation' });
    const found = candidates.find((c) => c.route.method === req.method);
    if (!found) return jsonPlan(405, { message: 'method not allowed' }, { allow: candidates.map((c) => c.route.method).join(', ') });
    try {
      const body = await readJsonBody(req);
      return jsonPlan(200, await found.route.handler({ body, params: found.params, query: url.searchParams }));
    } catch (error) {
      if (error instanceof CloudError) return jsonPlan(error.status, error.body);
      if (error instanceof TypeError) return jsonPlan(400, { message: error.message });
      throw error;
    }
  };
}
