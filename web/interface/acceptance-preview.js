// Five seconds of the cloud's calm music, for the installer to judge by ear.
import { calmMusicUrl } from './acceptance-calm-url.js';
import { unloadMedia } from './acceptance-probe.js';

export const CALM_PREVIEW_MS = 5000;
const CALM_PREVIEW_VOLUME = 0.34;

export function stopCalmPreview(ctx) {
  const { state } = ctx;
  state.calmPreview?.pause();
  state.calmPreview = null;
}

export async function playCalmPreview(ctx) {
  const { state } = ctx;
  if (!state.config) return;
  state.calmPreview?.pause();
  let url;
  try {
    url = calmMusicUrl(state.config.wordLabUrl);
  } catch {
    return;
  }

  const media = ctx.document.createElement('audio');
  media.src = url;
  media.volume = CALM_PREVIEW_VOLUME;
  state.calmPreview = media;
  try {
    await media.play();
  } catch {
    // A preview that was replaced or stopped while starting did not fail.
    if (state.calmPreview === media) ctx.ui.showToast('舒缓音乐无法播放，请检查网络和系统音量');
    return;
  }
  ctx.timers.setTimeout(() => {
    if (state.calmPreview !== media) return;
    media.pause();
    unloadMedia(media);
    state.calmPreview = null;
  }, CALM_PREVIEW_MS);
}
