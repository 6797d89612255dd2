// Transient notice. Each notice hides the toast 2400 ms after it was shown;
// a newer notice replaces the text at once but does not restart that clock.
export const TOAST_MS = 2400;

/**
 * @param {Document} document
 * @param {{ setTimeout: (fn: () => void, ms: number) => unknown }} timers
 * @param {string} text
 */
export function showToast(document, timers, text) {
  const toast = document.getElementById('toast');
  if (!toast) return;
  toast.textContent = text;
  toast.classList.add('visible');
  timers.setTimeout(() => toast.classList.remove('visible'), TOAST_MS);
}
