// The six presentation operations, bound to one document, timer set and host.
import { escapeHtml } from './html-escape.js';
import { setFullscreen } from './fullscreen-control.js';
import { showQrMessage } from './qr-area-message.js';
import { showScreen } from './screen-switch.js';
import { setStatus } from './status-line.js';
import { showToast } from './toast.js';

export function createInterface({ document, timers, host }) {
  const ui = {
    showScreen: (screenId) => showScreen(document, screenId),
    setStatus: (text, state) => setStatus(document, text, state),
    showQrMessage: (text) => showQrMessage(document, text),
    showToast: (text) => showToast(document, timers, text),
    escapeHtml,
    setFullscreen: (enabled) => setFullscreen({ document, host, showToast: ui.showToast }, enabled),
  };
  return Object.freeze(ui);
}
