// The presentation operations, bound to one document, timer set and host: the
// controller reaches the screen document through these alone.
import { escapeHtml } from './html-escape.js';
import { createFullscreenControl } from './fullscreen-control.js';
import { showQrMessage } from './qr-area-message.js';
import { showScreen } from './screen-switch.js';
import { setStatus } from './status-line.js';
import { showToast } from './toast.js';
/** @import { FullscreenOutcome, FullscreenHost } from './fullscreen-control.js' */
/** @import { StatusState } from './status-line.js' */

/**
 * @typedef {object} Interface
 * @property {(screenId: string) => void} showScreen
 * @property {(text: string, state?: StatusState) => void} setStatus
 * @property {(text: string) => void} showQrMessage
 * @property {(image: Element) => void} showQrImage the QR area shows this image alone
 * @property {(text: string) => void} showToast
 * @property {(value: unknown) => string} escapeHtml
 * @property {(enabled: boolean) => Promise<FullscreenOutcome>} setFullscreen never rejects; "unavailable"
 *   without a host, "superseded" when a later request was made before the host answered
 * @property {(id: string, text: string) => void} setText the element's text content, when it exists
 * @property {(id: string, text: string) => void} setLineText a one-line text that changes often (a countdown),
 *   written into a box of its own that fills the element
 * @property {(id: string, enabled: boolean) => void} setEnabled enables or disables the button
 * @property {(id: string) => void} focus moves the keyboard focus to the element
 * @property {(id: string, type: string, handler: (event: Event) => void) => void} listen
 * @property {(id: string) => HTMLElement | null} element the element itself, for the few that hold more than text
 * @property {() => HTMLIFrameElement | null} playerFrame the word-lab player frame
 * @property {(url: string) => HTMLIFrameElement | null} restartPlayerFrame the player frame starts over at
 *   `url`: it leaves the document and comes back, which ends whatever it was loading or running
 * @property {(id: string, button: { className: string, text: string }) => HTMLButtonElement} insertButtonBefore
 *   a new button of type "button" right before the element; throws when it is missing
 */

/**
 * @param {{ document: Document, timers: { setTimeout: (fn: () => void, ms: number) => unknown },
 *   host: () => FullscreenHost | undefined }} facilities
 * @returns {Interface}
 */
export function createInterface({ document, timers, host }) {
  /** @param {string} id */
  const element = (id) => document.getElementById(id);
  /** @param {string} text */
  const toast = (text) => showToast(document, timers, text);
  const setFullscreen = createFullscreenControl({ document, host, showToast: toast });
  /** @type {Interface} */
  const ui = {
    showScreen: (screenId) => showScreen(document, screenId),
    setStatus: (text, state) => setStatus(document, text, state),
    showQrMessage: (text) => showQrMessage(document, text),
    showQrImage: (image) => { element('qr')?.replaceChildren(image); },
    showToast: toast,
    escapeHtml,
    setFullscreen,
    setText: (id, text) => {
      const target = element(id);
      if (target) target.textContent = text;
    },
    setLineText: (id, text) => {
      const line = element(id);
      if (!line) return;
      // The text sits in a box of its own that fills the line (.line-text-box):
      // a new text then redraws the line alone, not the card around it. Any
      // text written with setText replaces the box and flows (and wraps) as usual.
      let box = line.querySelector(':scope > .line-text-box');
      if (!box) {
        box = document.createElement('span');
        box.className = 'line-text-box';
        line.replaceChildren(box);
      }
      box.textContent = text;
    },
    setEnabled: (id, enabled) => {
      const button = /** @type {HTMLButtonElement | null} */ (element(id));
      if (button) button.disabled = !enabled;
    },
    focus: (id) => { element(id)?.focus(); },
    listen: (id, type, handler) => { element(id)?.addEventListener(type, handler); },
    element,
    playerFrame: () => /** @type {HTMLIFrameElement | null} */ (element('wordLab')),
    restartPlayerFrame: (url) => {
      const frame = /** @type {HTMLIFrameElement | null} */ (element('wordLab'));
      const place = frame?.parentNode;
      if (!frame || !place) return frame;
      // An address given to a frame whose page is still loading can be dropped
      // by the engine once that load commits, leaving the old page running
      // (and playing) in the frame. A frame taken out of the document loses
      // its page at once, and back in place it loads the new address.
      const next = frame.nextSibling;
      frame.remove();
      frame.src = url;
      place.insertBefore(frame, next);
      return frame;
    },
    insertButtonBefore: (id, { className, text }) => {
      const next = element(id);
      if (!next) throw new Error(`the screen document has no ${id} element`);
      const button = document.createElement('button');
      button.type = 'button';
      button.className = className;
      button.textContent = text;
      next.before(button);
      return button;
    },
  };
  return Object.freeze(ui);
}
