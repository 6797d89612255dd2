// The player frame: loading a page into it, and handing that page the launch.

export const APPLY_LAUNCH = 'tavix:apply-listening-launch';

const loadHandlers = new WeakMap();

export const playerFrame = (ctx) => ctx.document.getElementById('wordLab');

// Posts the launch to the frame's window. The target origin makes the browser
// deliver it only while the frame shows a page of that origin.
export function postApplyLaunch(frame, snapshot, targetOrigin) {
  const target = frame?.contentWindow;
  if (!target || !targetOrigin) return;
  try {
    target.postMessage({ type: APPLY_LAUNCH, payload: snapshot }, targetOrigin);
  } catch {
    // a launch that cannot be cloned is never delivered; the player then asks again
  }
}

// From now on every finished load of the frame posts this launch. Replaces
// the arrangement of an earlier launch.
export function applyLaunchOnLoad(frame, snapshot, targetOrigin) {
  const previous = loadHandlers.get(frame);
  if (previous) frame.removeEventListener('load', previous);
  const handler = () => postApplyLaunch(frame, snapshot, targetOrigin);
  loadHandlers.set(frame, handler);
  frame.addEventListener('load', handler);
}

export function loadPlayerPage(frame, url) {
  frame.src = url;
}

// Blanks the frame when a session ends; the pending load still posts once,
// but "about:blank" is not of the word-lab origin, so nothing is delivered.
export function blankPlayerFrame(frame) {
  if (frame) frame.src = 'about:blank';
}
