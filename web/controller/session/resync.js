// The re-sync button: offered in the training bar when a completion could not
// be reported, so the operator can send the same proof again.

/** @import { BoothContext } from '../core/context.js' */
/** @import { Interface } from '../../interface/interface-operations.js' */

const RESYNC_TEXT = '重新同步完成记录';
/** @type {WeakMap<Interface, HTMLButtonElement>} */
const buttons = new WeakMap();

/**
 * Created once at start-up, hidden, right before the exit button.
 * @param {BoothContext} ctx
 * @param {() => void} onClick
 */
export function createResyncButton(ctx, onClick) {
  const button = ctx.ui.insertButtonBefore('exitTraining', { className: 'resync-button hidden', text: RESYNC_TEXT });
  button.addEventListener('click', onClick);
  buttons.set(ctx.ui, button);
  return button;
}

/**
 * @param {BoothContext} ctx
 * @param {boolean} visible
 */
export function setResyncVisible(ctx, visible) {
  buttons.get(ctx.ui)?.classList.toggle('hidden', !visible);
}
