// Placeholder for the listening-session launch: the claim poll hands the
// claimed launch snapshot over here. The session module replaces this file.
export function startLaunch(ctx, snapshot) {
  ctx.state.launch = snapshot;
  ctx.state.completion = null;
  ctx.ui.showScreen('training');
}
