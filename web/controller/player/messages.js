// Messages from the word-lab player. Only the player frame's own window, only
// the word-lab origin and only while a session runs may speak to the booth;
// everything else is ignored without a sign. Any page can post to the booth's
// window at any rate, so the cheap tests (type, sender) come first and the
// lesson's word count is worked out once per launch, not per message.
import { selectedLaunchLesson } from '../../lessons/index.js';
import { launchWordCount, provesCompletion, ROUNDS_COMPLETED } from './evidence.js';
import { playerFrame, postApplyLaunch } from './frame.js';
import { wordLabOrigin } from './url.js';
/** @import { BoothContext } from '../core/context.js' */
/** @import { LaunchSnapshot } from '../core/state.js' */

export const PLAYER_READY = 'tavix:listening-player-ready';
export const LAUNCH_ERROR = 'tavix:listening-launch-error';

const PLAYER_TYPES = new Set([PLAYER_READY, LAUNCH_ERROR, ROUNDS_COMPLETED]);

/** @param {MessageEvent} event */
function playerType(event) {
  const message = event.data;
  if (message === null || typeof message !== 'object') return null;
  const { type } = message;
  return PLAYER_TYPES.has(type) ? type : null;
}

/**
 * @param {BoothContext} ctx
 * @param {MessageEvent} event
 */
function fromPlayer(ctx, event) {
  const { launch, config } = ctx.state;
  if (!launch || !config) return false;
  const frame = playerFrame(ctx);
  const playerWindow = frame?.contentWindow;
  if (!playerWindow || event.source !== playerWindow) return false;
  const origin = wordLabOrigin(config.wordLabUrl);
  return origin !== null && event.origin === origin;
}

/**
 * The handler of the page window's message event.
 * @param {BoothContext} ctx
 * @returns {(event: MessageEvent) => void}
 */
export function createPlayerMessageHandler(ctx) {
  /** @type {{ launch: LaunchSnapshot | null, words: unknown }} */
  let measured = { launch: null, words: undefined };
  /** @param {LaunchSnapshot} launch */
  const wordCountOf = (launch) => {
    if (measured.launch !== launch) measured = { launch, words: launchWordCount(launch, selectedLaunchLesson) };
    return measured.words;
  };

  return (event) => {
    const type = playerType(event);
    const { state } = ctx;
    const { launch } = state;
    if (type === null || launch === null || !fromPlayer(ctx, event)) return;
    const message = event.data;

    if (type === PLAYER_READY) {
      postApplyLaunch(playerFrame(ctx), launch, event.origin);
    } else if (type === LAUNCH_ERROR) {
      ctx.ui.setText('trainingLabel', `加载未完成：${String(message.message ?? '')}。请中止后重试`);
      ctx.ui.showToast('训练没有开始，不会记录为完成');
    } else if (provesCompletion(message, launch, wordCountOf(launch))) {
      state.completion = message.detail;
      void ctx.hooks.reportCompletion(ctx);
    }
  };
}

/** @param {BoothContext} ctx */
export function installPlayerMessages(ctx) {
  ctx.window.addEventListener('message', createPlayerMessageHandler(ctx));
}
