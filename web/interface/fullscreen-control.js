// Asks the host to put the booth window in or out of fullscreen. The button
// shows the state the page last set successfully; a plain browser page has
// no host and nothing happens. Only the newest request's answer counts: an
// older one still pending when another is made answers "superseded" and
// changes neither the button nor the notices.
export const FULLSCREEN_FAILED = '全屏切换未完成，可手动最大化窗口；不影响听词训练';

/**
 * @typedef {'done' | 'failed' | 'superseded' | 'unavailable'} FullscreenOutcome
 */

/**
 * The part of the host bridge the control uses.
 * @typedef {{ invoke?: unknown, setFullscreen?: (enabled: boolean) => Promise<unknown> }} FullscreenHost
 */

/**
 * @param {object} facilities
 * @param {Document} facilities.document
 * @param {() => FullscreenHost | undefined} facilities.host asked at each use
 * @param {(text: string) => void} facilities.showToast
 * @returns {(enabled: boolean) => Promise<FullscreenOutcome>}
 */
export function createFullscreenControl({ document, host, showToast }) {
  // Each request takes the next number; only the newest may act on its answer.
  let newest = 0;
  return async (enabled) => {
    const bridge = host();
    if (typeof bridge?.invoke !== 'function' || typeof bridge.setFullscreen !== 'function') return 'unavailable';
    const token = ++newest;
    let failed = false;
    try {
      await bridge.setFullscreen(Boolean(enabled));
    } catch {
      failed = true;
    }
    if (token !== newest) return 'superseded';
    if (failed) {
      showToast(FULLSCREEN_FAILED);
      return 'failed';
    }
    const button = document.getElementById('toggleFullscreen');
    if (button) {
      button.textContent = enabled ? '退出全屏' : '全屏显示';
      button.setAttribute('aria-pressed', enabled ? 'true' : 'false');
    }
    return 'done';
  };
}
