// The one road to the cloud: credential header, a time-out over the whole
// exchange (answer body included), refused redirects, JSON answers, and every
// failure turned into an error whose message the operator reads verbatim.
import { failureText } from './failure-text.js';
/** @import { BoothContext, Timers } from './context.js' */
/** @import { EnrollmentRecord } from './state.js' */

export const DEFAULT_TIMEOUT_MS = 12000;
const MAX_TIMEOUT_MS = 120000;

export const MESSAGES = Object.freeze({
  cancelled: '请求已取消；如已提交操作，请先核对结果',
  timedOut: '连接超时，操作结果尚未确认，请核对后再操作',
  aborted: '连接超时，请检查网络后重试',
  unreachable: '未能连接云端，请检查网络；若网页可打开，请联系安装调试人员核对连接配置',
  incomplete: '云端响应不完整，操作结果尚未确认，请稍后重试',
  failedPrefix: '请求失败 ',
});

const REDIRECT_STATUSES = new Set([301, 302, 303, 307, 308]);

/**
 * @typedef {Error & { code?: 'REQUEST_CANCELLED' | 'REQUEST_TIMEOUT', status?: number }} RequestError
 */

/**
 * @param {string} message
 * @param {{ code?: 'REQUEST_CANCELLED' | 'REQUEST_TIMEOUT', status?: number }} [fields]
 * @returns {RequestError}
 */
function requestError(message, fields = {}) {
  return Object.assign(new Error(message), fields);
}

// Marks a failure of the transport itself (no answer obtained).
class TransportFailure extends Error {}

/** @param {unknown} error */
const isAbort = (error) => error instanceof Object && 'name' in error && error.name === 'AbortError';

/**
 * @param {unknown} timeout
 * @returns {timeout is number}
 */
function validTimeout(timeout) {
  return typeof timeout === 'number' && Number.isInteger(timeout) && timeout >= 1 && timeout <= MAX_TIMEOUT_MS;
}

/**
 * @param {HeadersInit | undefined} callerHeaders
 * @param {unknown} deviceSecret
 * @param {boolean} hasBody
 */
function buildHeaders(callerHeaders, deviceSecret, hasBody) {
  // Headers lower-cases every name, so a caller's "Content-Type" is found below.
  const headers = new Headers(callerHeaders ?? undefined);
  if (typeof deviceSecret === 'string' && deviceSecret !== '') headers.set('x-device-secret', deviceSecret);
  if (hasBody && !headers.has('content-type')) headers.set('content-type', 'application/json');
  return headers;
}

/**
 * @param {unknown} body
 * @param {number} status
 */
function errorMessageFrom(body, status) {
  const message = body !== null && typeof body === 'object' && 'message' in body ? body.message : undefined;
  // An array that joins to nothing is no usable message either.
  const text = Array.isArray(message) ? message.join('；') : message;
  if (typeof text === 'string' && text !== '') return text;
  return MESSAGES.failedPrefix + String(status);
}

/**
 * @param {typeof fetch} transport
 * @param {string} url
 * @param {RequestInit} init
 * @param {() => boolean} guardFired
 */
async function exchange(transport, url, init, guardFired) {
  let response;
  try {
    response = await transport(url, init);
  } catch (error) {
    if (isAbort(error)) throw error;
    throw new TransportFailure(failureText(error));
  }
  // A refused redirect shows up as an opaque redirect in browsers and as the
  // bare 3xx answer in transports without that filtering; neither is an answer.
  if (response.type === 'opaqueredirect' || REDIRECT_STATUSES.has(response.status)) {
    throw new TransportFailure('redirect refused');
  }
  const ok = response.status >= 200 && response.status <= 299;
  let body;
  let bodyRead = false;
  try {
    body = JSON.parse(await response.text());
    bodyRead = true;
  } catch (error) {
    if (guardFired() || isAbort(error)) throw error;
    if (ok) throw requestError(MESSAGES.incomplete);
  }
  if (!ok) throw requestError(errorMessageFrom(bodyRead ? body : undefined, response.status), { status: response.status });
  if (body === null || typeof body !== 'object') throw requestError(MESSAGES.incomplete);
  return body;
}

/**
 * @typedef {object} RequestOptions
 * @property {string} [method]
 * @property {HeadersInit} [headers]
 * @property {string} [body] JSON text
 * @property {string} [deviceSecret] sent as "x-device-secret"
 * @property {number} [timeout] milliseconds over the whole exchange, 1 to 120000
 * @property {AbortSignal} [signal] cancels the request
 * @property {typeof fetch} [transport]
 * @property {Pick<Timers, 'setTimeout' | 'clearTimeout'>} [timers]
 */

/**
 * @param {string} baseUrl
 * @param {string} path below the base, starting with "/"
 * @param {RequestOptions} [options]
 * @returns {Promise<any>} the answer's JSON object
 */
export async function cloudRequest(baseUrl, path, options = {}) {
  const {
    deviceSecret,
    timeout = DEFAULT_TIMEOUT_MS,
    signal,
    transport = globalThis.fetch,
    timers = globalThis,
    headers: callerHeaders,
    ...init
  } = options;
  if (!validTimeout(timeout)) throw new RangeError('invalid request timeout');

  const hasBody = init.body !== undefined && init.body !== null;
  const headers = buildHeaders(callerHeaders, deviceSecret, hasBody);
  const abort = new AbortController();

  /** @type {RequestError | null} */
  let guardError = null;
  /** @type {(error: RequestError) => void} */
  let failGuard = () => {};
  /** @type {Promise<never>} */
  const guard = new Promise((_, reject) => { failGuard = reject; });
  /** @param {RequestError} error */
  const fire = (error) => {
    if (guardError) return;
    guardError = error;
    failGuard(error);
    abort.abort();
  };
  const onCancel = () => fire(requestError(MESSAGES.cancelled, { code: 'REQUEST_CANCELLED' }));
  const onTimeout = () => fire(requestError(MESSAGES.timedOut, { code: 'REQUEST_TIMEOUT' }));

  if (signal?.aborted) onCancel();
  else signal?.addEventListener('abort', onCancel, { once: true });
  const timer = timers.setTimeout(onTimeout, timeout);

  try {
    const url = String(baseUrl).replace(/\/+$/, '') + path;
    const work = guardError
      ? guard
      : exchange(transport, url, { ...init, headers, redirect: 'manual', signal: abort.signal }, () => guardError !== null);
    return await Promise.race([guard, work]);
  } catch (error) {
    if (error === guardError) throw error;
    if (isAbort(error)) throw requestError(MESSAGES.aborted);
    if (error instanceof TransportFailure) throw requestError(MESSAGES.unreachable);
    throw error;
  } finally {
    timers.clearTimeout(timer);
    signal?.removeEventListener('abort', onCancel);
  }
}

/**
 * A cloud request as the enrolled booth: its API base and device credential.
 * @param {BoothContext} ctx
 * @param {string} path
 * @param {RequestOptions} [options]
 */
export function deviceRequest(ctx, path, options = {}) {
  // Only an enrolled booth makes device requests: `config` is set.
  const config = /** @type {EnrollmentRecord} */ (ctx.state.config);
  return cloudRequest(config.apiBase, path, {
    transport: ctx.fetch,
    timers: ctx.timers,
    deviceSecret: config.deviceSecret,
    ...options,
  });
}
