// Asks the cloud, over and over, whether a student's app has claimed the QR
// code on screen. A claim brings the launch snapshot and starts the session.
import { consumeHandoff } from '../core/device-api.js';
import { failureStatus, failureText } from '../core/failure-text.js';
import { beginOperation, finishOperation, isCurrent } from '../core/phase.js';
/** @import { BoothContext } from '../core/context.js' */
/** @import { HandoffChallenge } from '../core/state.js' */
/** @import { OperationToken } from '../core/phase.js' */

export const RETRY_AFTER_UNCLAIMED_MS = 1400;
export const RETRY_AFTER_FAILURE_MS = 3000;

/**
 * @param {BoothContext} ctx
 * @param {number} delay
 */
function scheduleRetry(ctx, delay) {
  const { state, timers } = ctx;
  const handle = timers.setTimeout(() => {
    if (state.pollTimer === handle) state.pollTimer = 0;
    claimPoll(ctx);
  }, delay);
  state.pollTimer = handle;
}

// Starts one consume request unless one is in flight, no code is shown or a
// session is active. The returned handle (also in state.polling) settles once
// the outcome has been applied, and never rejects.
/**
 * @param {BoothContext} ctx
 * @returns {Promise<void> | null}
 */
export function claimPoll(ctx) {
  const { state } = ctx;
  if (!state.challenge || state.polling || state.launch) return null;
  // An outcome counts only while no new code, record or launch has taken over.
  const token = beginOperation(state, 'claimPoll');
  const challenge = state.challenge;
  const poll = pollOnce(ctx, token, challenge).finally(() => {
    finishOperation(state, token);
    if (state.polling === poll) state.polling = null;
  });
  state.polling = poll;
  return poll;
}

/**
 * @param {BoothContext} ctx
 * @param {OperationToken} token
 * @param {HandoffChallenge} challenge
 */
async function pollOnce(ctx, token, challenge) {
  const { state, ui } = ctx;
  let snapshot;
  try {
    snapshot = await consumeHandoff(ctx, challenge.handoffId);
  } catch (error) {
    if (!isCurrent(state, token)) return;
    if (failureStatus(error) === 409) {
      scheduleRetry(ctx, RETRY_AFTER_UNCLAIMED_MS);
    } else {
      ui.setStatus(failureText(error), 'error');
      scheduleRetry(ctx, RETRY_AFTER_FAILURE_MS);
    }
    return;
  }
  if (!isCurrent(state, token)) return;
  try {
    await ctx.hooks.startLaunch(ctx, snapshot);
  } catch (error) {
    ui.setStatus(failureText(error), 'error');
  }
}
