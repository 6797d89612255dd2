// Faults a test switches on per endpoint to see how the booth copes with a
// misbehaving cloud. Each fault applies to the next `times` requests of its
// endpoint (every request until cleared when `times` is absent); the oldest
// matching fault wins.
import { jsonPlan, redirectPlan, textPlan } from './response-plan.mjs';

export const DEVICE_ENDPOINTS = [
  'redeem', 'createHandoff', 'consumeHandoff', 'recover', 'heartbeat', 'complete', 'cancel', 'acceptanceReport',
];
export const RESOURCE_ENDPOINTS = ['wordLab', 'calmMusic', 'courseAudio'];
export const FAULT_KINDS = ['delay', 'status', 'redirect', 'reset', 'hang', 'truncated', 'non-json', 'empty', 'json', 'revoke'];

const isWholeNumber = (v) => Number.isInteger(v) && v >= 0;
const isMessage = (m) => m === undefined || typeof m === 'string' || (Array.isArray(m) && m.every((t) => typeof t === 'string'));

// Ordered checks of a fault description; the first broken one is reported.
const faultRules = [
  [(f) => typeof f === 'object' && f !== null && !Array.isArray(f), 'a fault is an object'],
  [(f) => f.endpoint === '*' || DEVICE_ENDPOINTS.includes(f.endpoint) || RESOURCE_ENDPOINTS.includes(f.endpoint),
    `endpoint must be "*" or one of ${[...DEVICE_ENDPOINTS, ...RESOURCE_ENDPOINTS].join(', ')}`],
  [(f) => FAULT_KINDS.includes(f.kind), `kind must be one of ${FAULT_KINDS.join(', ')}`],
  [(f) => f.times === undefined || (isWholeNumber(f.times) && f.times > 0), 'times must be a positive whole number'],
  [(f) => f.delayMs === undefined || isWholeNumber(f.delayMs), 'delayMs must be a whole number of milliseconds'],
  [(f) => f.kind !== 'delay' || isWholeNumber(f.delayMs ?? f.ms), 'a delay needs delayMs'],
  [(f) => f.status === undefined || (Number.isInteger(f.status) && f.status >= 100 && f.status <= 599), 'status must be an HTTP status'],
  [(f) => f.kind !== 'status' || f.status !== undefined, 'a status fault needs status'],
  [(f) => isMessage(f.message), 'message must be a text or a list of texts'],
  [(f) => f.kind !== 'json' || 'body' in f, 'a json fault needs body'],
];

export function faultProblem(fault) {
  const broken = faultRules.find(([holds]) => !holds(fault));
  return broken ? broken[1] : null;
}

export function createFaultTable() {
  let faults = [];
  let nextId = 1;
  return {
    check(fault) {
      const problem = faultProblem(fault);
      if (problem) throw new TypeError(problem);
    },
    add(fault) {
      const problem = faultProblem(fault);
      if (problem) throw new TypeError(problem);
      const entry = { id: nextId++, ...structuredClone(fault), hits: 0 };
      if (entry.kind === 'delay' && entry.delayMs === undefined) entry.delayMs = entry.ms;
      faults.push(entry);
      return { ...entry };
    },
    clear(endpoint) {
      faults = endpoint ? faults.filter((f) => f.endpoint !== endpoint) : [];
    },
    list: () => faults.map((f) => ({ ...f, remaining: f.times === undefined ? null : f.times - f.hits })),
    // Takes the fault for one request of `endpoint`, counting it as used.
    take(endpoint) {
      const fault = faults.find((f) => f.endpoint === endpoint || (f.endpoint === '*' && DEVICE_ENDPOINTS.includes(endpoint)));
      if (!fault) return null;
      fault.hits += 1;
      if (fault.times !== undefined && fault.hits >= fault.times) faults = faults.filter((f) => f !== fault);
      return fault;
    },
  };
}

// The plan a fault puts in place of the real answer; null for the kinds
// that act on the connection or let the real answer through.
export function faultPlan(fault) {
  switch (fault.kind) {
    case 'status': {
      const status = fault.status;
      if (fault.body !== undefined) return textPlan(status, String(fault.body), 'text/html; charset=utf-8');
      return jsonPlan(status, fault.message === undefined ? { statusCode: status } : { statusCode: status, message: fault.message });
    }
    case 'redirect':
      return redirectPlan(fault.status ?? 302, fault.location ?? '/moved');
    case 'non-json':
      return textPlan(fault.status ?? 200, '<!doctype html><title>网关</title><p>upstream temporarily unavailable</p>', 'text/html; charset=utf-8');
    case 'empty':
      return { status: fault.status ?? 200, headers: { 'content-type': 'application/json; charset=utf-8' }, body: Buffer.alloc(0) };
    case 'json':
      return jsonPlan(fault.status ?? 200, fault.body);
    default:
      return null;
  }
}
