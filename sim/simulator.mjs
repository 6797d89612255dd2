// The local cloud simulator: a loopback HTTP service that plays the booth's
// cloud platform (device API, word-lab player, calm music, course audio) for
// development, demos and tests, with a control API to steer it.
import { createServer } from 'node:http';
import { createCloudState } from './cloud/cloud-state.mjs';
import { CloudError } from './cloud/cloud-error.mjs';
import { createClock } from './clock.mjs';
import { createControl } from './control.mjs';
import { createPlayerState } from './player-state.mjs';
import { createDeferredCatalogue } from './lessons/deferred-catalogue.mjs';
import { loadLessonSource } from './lessons/lesson-source.mjs';
import { createOriginPolicy } from './http/origin-policy.mjs';
import { corsHeaders, preflightPlan } from './http/cors.mjs';
import { createFaultTable, faultPlan } from './http/faults.mjs';
import { answerDeviceRequest, matchDeviceRoute, pathSegments } from './http/device-routes.mjs';
import { createControlApi } from './http/control-api.mjs';
import { createClaimPage } from './http/claim-page.mjs';
import { createWordLabRoutes } from './http/word-lab-routes.mjs';
import { createHostileRoutes } from './http/hostile-routes.mjs';
import { createRequestLog } from './http/request-log.mjs';
import { isLoopbackAddress } from './http/loopback.mjs';
import { jsonPlan, textPlan, writePlan } from './http/response-plan.mjs';
import { readJsonBody } from './http/request-body.mjs';

const urlHost = (host) => (host === '0.0.0.0' || host === '::' ? '127.0.0.1' : host.includes(':') ? `[${host}]` : host);

// Options: port (0 picks a free one), host, now (clock source, ms), randomBytes,
// allowOrigins (extra page origins), publicOrigin (origin the booth uses, when
// not the listening address), handoffTtlMs, enrollmentCodeTtlMs,
// player { mode, pace, segmentMs }, lessons ('course', 'simulator' or a source
// object), edition (course edition, 'kk'), waitForLessons (false: listen at
// once and prepare the lessons meanwhile; claims answer 503 until then),
// logRequest(line).
export async function startSimulator({
  port = 0,
  host = '127.0.0.1',
  now = Date.now,
  randomBytes,
  allowOrigins = [],
  publicOrigin,
  handoffTtlMs,
  enrollmentCodeTtlMs,
  player: playerOptions = {},
  lessons: lessonSource = 'course',
  edition = 'kk',
  waitForLessons = true,
  logRequest = null,
} = {}) {
  let origin = publicOrigin?.replace(/\/+$/, '') ?? null;
  const clock = createClock(now);
  const lessons = createDeferredCatalogue(loadLessonSource(lessonSource, { edition }));
  if (waitForLessons) await lessons.ready;
  const cloud = createCloudState({
    now: clock.now, randomBytes, lessons, handoffTtlMs, enrollmentCodeTtlMs, publicOrigin: () => origin,
  });
  const originPolicy = createOriginPolicy(allowOrigins);
  const faults = createFaultTable();
  const player = createPlayerState(playerOptions);
  const requestLog = createRequestLog();
  const control = createControl({ cloud, faults, player, requestLog, clock, lessons });
  const controlApi = createControlApi(control);
  const claimPage = createClaimPage({ cloud, lessons });
  const wordLab = createWordLabRoutes({ originPolicy, player, lessons });
  const hostile = createHostileRoutes();

  let closed = false;
  const pauses = new Set();
  const pause = (ms) => new Promise((resolve) => {
    const timer = setTimeout(() => { pauses.delete(entry); resolve(); }, ms);
    const entry = { timer, resolve };
    pauses.add(entry);
  });

  // Writes a plan, or what a fault puts in its place.
  async function deliver(req, res, { fault, produce, headers = {}, revoke }) {
    if (fault?.delayMs) await pause(fault.delayMs);
    if (closed) return 'closed';
    const kind = fault?.kind;
    if (kind === 'reset' && !fault.after) { req.socket.destroy(); return 'reset'; }
    if (kind === 'hang' && !fault.after) return 'hang';
    if (kind === 'revoke') revoke?.();
    const plan = (fault && faultPlan(fault)) ?? await produce();
    Object.assign(plan.headers, headers);
    // "after": the operation took effect, but its answer is lost on the way.
    if (kind === 'reset') { req.socket.destroy(); return 'reset'; }
    if (kind === 'hang') return 'hang';
    if (kind === 'truncated') {
      res.writeHead(plan.status, { ...plan.headers, 'content-length': plan.body.length });
      res.write(plan.body.subarray(0, Math.floor(plan.body.length / 2)), () => res.destroy());
      return 'truncated';
    }
    writePlan(res, plan, { head: req.method === 'HEAD' });
    return plan.status;
  }

  async function deviceApi(req, res, url) {
    const requestOrigin = req.headers.origin;
    if (req.method === 'OPTIONS') return writePlan(res, preflightPlan(req, originPolicy));
    const cors = corsHeaders(requestOrigin, originPolicy);
    const segments = pathSegments(url.pathname);
    const route = segments && segments[0] === 'api' && segments[1] === 'v1' ? matchDeviceRoute(segments.slice(2)) : null;
    if (!route) return writePlan(res, jsonPlan(404, { statusCode: 404, message: '接口不存在' }, cors));
    if (req.method !== 'POST') return writePlan(res, jsonPlan(405, { statusCode: 405, message: '请求方法不支持' }, { ...cors, allow: 'POST' }));

    let body;
    let bodyError = null;
    try { body = await readJsonBody(req); } catch (error) { bodyError = error; }
    const secret = req.headers['x-device-secret'];
    const fault = faults.take(route.endpoint);
    const produce = async () => {
      try {
        if (bodyError) throw bodyError;
        const [status, answer] = answerDeviceRequest(cloud, route, body, secret);
        return jsonPlan(status, answer);
      } catch (error) {
        if (error instanceof CloudError) return jsonPlan(error.status, error.body);
        console.error('simulator: device request failed', error);
        return jsonPlan(500, { statusCode: 500, message: '服务器内部错误' });
      }
    };
    const outcome = await deliver(req, res, {
      fault, produce, headers: cors, revoke: () => cloud.revokeDevice(route.params.deviceId),
    });
    const entry = {
      at: new Date(clock.now()).toISOString(), endpoint: route.endpoint, method: req.method, path: url.pathname,
      params: route.params, outcome, fault: fault?.kind ?? null, origin: requestOrigin ?? null,
      deviceSecretPresent: typeof secret === 'string' && secret !== '', body,
    };
    requestLog.add(entry);
    logRequest?.(`${entry.at} ${route.endpoint} ${url.pathname} -> ${outcome}${fault ? ` (fault ${fault.kind})` : ''}`);
  }

  async function dispatch(req, res) {
    const url = new URL(req.url, 'http://simulator.invalid');
    const path = url.pathname;
    if (path === '/api/v1' || path.startsWith('/api/v1/')) return deviceApi(req, res, url);

    const local = isLoopbackAddress(req.socket.remoteAddress);
    if (path === '/__sim' || path.startsWith('/__sim/')) {
      return writePlan(res, local ? await controlApi(req, url) : jsonPlan(404, { message: 'not found' }));
    }
    if (path === '/claim' || path.startsWith('/claim/')) {
      return writePlan(res, local ? await claimPage.handle(req, url) : textPlan(404, 'not found\n'), { head: req.method === 'HEAD' });
    }
    if (path === '/word-lab/player-events' && req.method === 'POST') {
      const event = await readJsonBody(req).catch(() => undefined);
      if (event && typeof event === 'object') player.recordEvent({ ...event, receivedAt: new Date(clock.now()).toISOString() });
      return writePlan(res, jsonPlan(200, { recorded: Boolean(event) }));
    }
    const resource = wordLab.route(req, url) ?? hostile.route(req, url);
    if (resource) {
      if (req.method === 'OPTIONS') return writePlan(res, preflightPlan(req, originPolicy));
      if (req.method !== 'GET' && req.method !== 'HEAD') return writePlan(res, textPlan(405, 'method not allowed\n', 'text/plain; charset=utf-8', { allow: 'GET, HEAD' }));
      await deliver(req, res, {
        fault: faults.take(resource.endpoint), produce: resource.plan, headers: corsHeaders(req.headers.origin, originPolicy),
      });
      return undefined;
    }
    if (path === '/') {
      return writePlan(res, textPlan(200, `Tavix cloud simulator\n\nAPI base:   ${origin}/api/v1\nWord lab:   ${origin}/word-lab/\nClaim page: ${origin}/claim\nControl:    ${origin}/__sim/state\n`));
    }
    return writePlan(res, textPlan(404, 'not found\n'));
  }

  const server = createServer((req, res) => {
    dispatch(req, res).catch((error) => {
      if (!(error instanceof CloudError)) console.error('simulator: request failed', error);
      if (!res.headersSent) writePlan(res, error instanceof CloudError ? jsonPlan(error.status, error.body) : jsonPlan(500, { message: '服务器内部错误' }));
      else res.destroy();
    });
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => { server.off('error', reject); resolve(); });
  });
  const boundPort = server.address().port;
  origin ??= `http://${urlHost(host)}:${boundPort}`;

  return {
    url: origin,
    origin,
    port: boundPort,
    apiBase: `${origin}/api/v1`,
    wordLabUrl: `${origin}/word-lab/`,
    claimUrl: `${origin}/claim`,
    lessonsReady: lessons.ready,
    control,
    async close() {
      if (closed) return;
      closed = true;
      for (const entry of pauses) { clearTimeout(entry.timer); entry.resolve(); }
      pauses.clear();
      const done = new Promise((resolve) => server.close(resolve));
      server.closeAllConnections();
      await done;
    },
  };
}
