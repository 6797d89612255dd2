// The player frame: loading the word-lab page for a launch into it, handing
// that page the launch, and blanking it when the session ends.
import { buildPlayerUrl, wordLabOrigin } from './url.js';
/** @import { BoothContext } from '../core/context.js' */
/** @import { EnrollmentRecord, LaunchSnapshot } from '../core/state.js' */

export const APPLY_LAUNCH = 'tavix:apply-listening-launch';

/** @type {WeakMap<HTMLIFrameElement, () => void>} */
const loadHandlers = new WeakMap();

/**
 * @param {BoothContext} ctx
 * @returns {HTMLIFrameElement | null}
 */
export const playerFrame = (ctx) => ctx.ui.playerFrame();

/**
 * Posts the launch to the frame's window. The target origin makes the browser
 * deliver it only while the frame shows a page of that origin.
 * @param {HTMLIFrameElement | null} frame
 * @param {LaunchSnapshot} snapshot
 * @param {string | null} targetOrigin
 */
export function postApplyLaunch(frame, snapshot, targetOrigin) {
  const target = frame?.contentWindow;
  if (!target || !targetOrigin) return;
  try {
    target.postMessage({ type: APPLY_LAUNCH, payload: snapshot }, targetOrigin);
  } catch {
    // a launch that cannot be cloned is never delivered; the player then asks again
  }
}

/**
 * From now on every finished load of the frame posts this launch. Replaces
 * the arrangement of an earlier launch.
 * @param {HTMLIFrameElement} frame
 * @param {LaunchSnapshot} snapshot
 * @param {string | null} targetOrigin
 */
function applyLaunchOnLoad(frame, snapshot, targetOrigin) {
  const previous = loadHandlers.get(frame);
  if (previous) frame.removeEventListener('load', previous);
  const handler = () => postApplyLaunch(frame, snapshot, targetOrigin);
  loadHandlers.set(frame, handler);
  frame.addEventListener('load', handler);
}

/**
 * Loads the word-lab page for this launch. Throws, before touching the
 * frame, when the word-lab URL is unusable (or there is no frame).
 * @param {BoothContext} ctx
 * @param {LaunchSnapshot} snapshot
 */
export function loadPlayer(ctx, snapshot) {
  // A launch runs on an enrolled booth: `config` is set.
  const { wordLabUrl } = /** @type {EnrollmentRecord} */ (ctx.state.config);
  const url = buildPlayerUrl(wordLabUrl, snapshot);
  const frame = playerFrame(ctx);
  if (!frame) throw new Error('the screen document has no player frame');
  applyLaunchOnLoad(frame, snapshot, wordLabOrigin(wordLabUrl));
  ctx.ui.restartPlayerFrame(url);
}

/**
 * Blanks the frame when a session ends, ending the player page even while it
 * is still loading; the blank page's load still posts once, but "about:blank"
 * is not of the word-lab origin, so nothing is delivered.
 * @param {BoothContext} ctx
 */
export function blankPlayer(ctx) {
  ctx.ui.restartPlayerFrame('about:blank');
}
