// The re-sync button: offered in the training bar when a completion could not
// be reported, so the operator can send the same proof again.

/** @import { BoothContext } from '../core/context.js' */

const RESYNC_TEXT = '重新同步完成记录';
/** @type {WeakMap<Document, HTMLButtonElement>} */
const buttons = new WeakMap();

/**
 * Created once at start-up, hidden, right before the exit button.
 * @param {BoothContext} ctx
 * @param {() => void} onClick
 */
export function createResyncButton(ctx, onClick) {
  const doc = ctx.document;
  const exit = doc.getElementById('exitTraining');
  if (!exit) throw new Error('the screen document has no exitTraining button');
  const button = doc.createElement('button');
  button.type = 'button';
  button.className = 'resync-button hidden';
  button.textContent = RESYNC_TEXT;
  button.addEventListener('click', onClick);
  exit.before(button);
  buttons.set(doc, button);
  return button;
}

/**
 * @param {BoothContext} ctx
 * @param {boolean} visible
 */
export function setResyncVisible(ctx, visible) {
  buttons.get(ctx.document)?.classList.toggle('hidden', !visible);
}
