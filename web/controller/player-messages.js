// Messages from the word-lab player. Only the player frame's own window, only
// the word-lab origin and only while a session runs may speak to the booth;
// everything else is ignored without a sign.
import { selectedLaunchLesson } from '../lessons/index.js';
import { isCompletionEvidence } from './player-evidence.js';
import { playerFrame, postApplyLaunch } from './player-frame.js';
import { wordLabOrigin } from './player-url.js';
import { reportCompletion } from './session-complete.js';

export const PLAYER_READY = 'tavix:listening-player-ready';
export const LAUNCH_ERROR = 'tavix:listening-launch-error';

function fromPlayer(ctx, event) {
  const { launch, config } = ctx.state;
  if (!launch || !config) return false;
  const frame = playerFrame(ctx);
  const playerWindow = frame?.contentWindow;
  if (!playerWindow || event.source !== playerWindow) return false;
  const origin = wordLabOrigin(config.wordLabUrl);
  return origin !== null && event.origin === origin;
}

export function handlePlayerMessage(ctx, event) {
  if (!fromPlayer(ctx, event)) return;
  const { state } = ctx;
  const message = event.data;
  if (message === null || typeof message !== 'object') return;

  if (message.type === PLAYER_READY) {
    postApplyLaunch(playerFrame(ctx), state.launch, event.origin);
  }
  if (message.type === LAUNCH_ERROR) {
    const label = ctx.document.getElementById('trainingLabel');
    if (label) label.textContent = `加载未完成：${String(message.message ?? '')}。请中止后重试`;
    ctx.ui.showToast('训练没有开始，不会记录为完成');
  }
  if (isCompletionEvidence(message, state.launch, selectedLaunchLesson)) {
    state.completion = message.detail;
    void reportCompletion(ctx);
  }
}

export function installPlayerMessages(ctx) {
  ctx.window.addEventListener('message', (event) => handlePlayerMessage(ctx, event));
}
