// The connection status line: its text, its state word, and the header badge
// that follows from the state.

/** @typedef {'pending' | 'ready' | 'error'} StatusState */

/** @type {Record<StatusState, string>} */
const BADGE_TEXTS = { pending: '正在连接', ready: '已连接', error: '连接异常' };

/**
 * @param {string} state
 * @returns {string}
 */
export function badgeText(state) {
  return Object.hasOwn(BADGE_TEXTS, state) ? BADGE_TEXTS[/** @type {StatusState} */ (state)] : BADGE_TEXTS.pending;
}

/**
 * @param {Document} document
 * @param {string} text
 * @param {StatusState} [state]
 */
export function setStatus(document, text, state = 'pending') {
  const status = document.getElementById('connectionStatus');
  const badge = document.getElementById('connectionBadge');
  if (status) {
    status.textContent = text;
    status.dataset.state = state;
  }
  if (badge) {
    badge.textContent = badgeText(state);
    badge.parentElement?.setAttribute('data-state', state);
  }
}
