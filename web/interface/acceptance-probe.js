// Checks that the calm-music file is reachable and decodable: its metadata
// must load within 8 seconds. Runs at every opening of the dialog.
import { calmMusicUrl } from './acceptance-calm-url.js';
import { refreshAcceptanceView } from './acceptance-view.js';
import { scheduleAcceptanceSync } from './acceptance-sync.js';

export const CALM_PROBE_TIMEOUT_MS = 8000;

// Stops the element's download for good.
export function unloadMedia(media) {
  media.removeAttribute('src');
  try {
    media.load();
  } catch {
    // an element that cannot reload has nothing left to fetch
  }
}

function probeMedia(ctx, url) {
  const media = ctx.document.createElement('audio');
  media.preload = 'metadata';
  return new Promise((resolve) => {
    let settled = false;
    let timer = 0;
    const settle = (result) => {
      if (settled) return;
      settled = true;
      ctx.timers.clearTimeout(timer);
      unloadMedia(media);
      resolve(result);
    };
    media.addEventListener('loadedmetadata', () => settle(true));
    media.addEventListener('error', () => settle(false));
    timer = ctx.timers.setTimeout(() => settle(false), CALM_PROBE_TIMEOUT_MS);
    media.src = url;
    try {
      media.load();
    } catch {
      settle(false);
    }
  });
}

export async function probeCalmResource(ctx) {
  const { state } = ctx;
  if (!state.config) return false;
  let url;
  try {
    url = calmMusicUrl(state.config.wordLabUrl);
  } catch {
    return false;
  }
  const result = await probeMedia(ctx, url);
  state.calmResourceReady = result;
  refreshAcceptanceView(ctx);
  scheduleAcceptanceSync(ctx);
  return result;
}
