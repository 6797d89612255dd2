// The six presentation operations, bound to one document, timer set and host.
import { escapeHtml } from './html-escape.js';
import { setFullscreen } from './fullscreen-control.js';
import { showQrMessage } from './qr-area-message.js';
import { showScreen } from './screen-switch.js';
import { setStatus } from './status-line.js';
import { showToast } from './toast.js';

/**
 * @typedef {object} Interface
 * @property {(screenId: string) => void} showScreen
 * @property {(text: string, state?: 'pending' | 'ready' | 'error') => void} setStatus
 * @property {(text: string) => void} showQrMessage
 * @property {(text: string) => void} showToast
 * @property {(value: unknown) => string} escapeHtml
 * @property {(enabled: boolean) => Promise<void>} setFullscreen never rejects; does nothing without a host
 */

/**
 * @param {{ document: Document, timers: { setTimeout: (fn: () => void, ms: number) => unknown }, host: () => { invoke?: unknown, setFullscreen?: (enabled: boolean) => Promise<unknown> } | undefined }} facilities
 * @returns {Interface}
 */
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
