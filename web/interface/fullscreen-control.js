// Asks the host to put the booth window in or out of fullscreen. The button
// shows the state the page last set successfully; a plain browser page has
// no host and nothing happens.
export const FULLSCREEN_FAILED = '全屏切换未完成，可手动最大化窗口；不影响听词训练';

export async function setFullscreen({ document, host, showToast }, enabled) {
  const bridge = host();
  if (typeof bridge?.invoke !== 'function') return;
  try {
    await bridge.setFullscreen(Boolean(enabled));
  } catch {
    showToast(FULLSCREEN_FAILED);
    return;
  }
  const button = document.getElementById('toggleFullscreen');
  if (!button) return;
  button.textContent = enabled ? '退出全屏' : '全屏显示';
  button.setAttribute('aria-pressed', enabled ? 'true' : 'false');
}
