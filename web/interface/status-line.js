// The connection status line: its text, its state word, and the header badge
// that follows from the state.
const BADGE_TEXTS = { pending: '正在连接', ready: '已连接', error: '连接异常' };

export function badgeText(state) {
  return Object.hasOwn(BADGE_TEXTS, state) ? BADGE_TEXTS[state] : BADGE_TEXTS.pending;
}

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
