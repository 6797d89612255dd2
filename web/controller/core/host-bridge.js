// The page-to-host command bridge. Whether it is there is asked afresh at
// every use: the same page runs inside the booth (hosted) and in a plain
// browser (browser mode).
/** @import { BoothContext, HostBridge } from './context.js' */

/** @param {BoothContext} ctx */
export function isHosted(ctx) {
  return typeof ctx.host()?.invoke === 'function';
}

/**
 * Resolves with the command's JSON result; rejects with the host's bare text.
 * Hosted mode only (isHosted).
 * @param {BoothContext} ctx
 * @param {string} command
 * @param {object} [args]
 * @returns {Promise<any>}
 */
export function invokeHost(ctx, command, args = {}) {
  return /** @type {HostBridge} */ (ctx.host()).invoke(command, args);
}
