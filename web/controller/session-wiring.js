// The session's controls: the exit button and the re-sync button.
import { createResyncButton } from './session-resync.js';
import { reportCompletion } from './session-complete.js';
import { exitSession } from './session-exit.js';

export function wireSessionControls(ctx) {
  ctx.document.getElementById('exitTraining')
    ?.addEventListener('click', () => { void exitSession(ctx); });
  createResyncButton(ctx, () => { void reportCompletion(ctx); });
}
