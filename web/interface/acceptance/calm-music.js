// The cloud's calm music, next to the word-lab player page: the probe that
// checks the file is reachable and decodable (its metadata must load within
// 8 seconds; it runs at every opening of the dialog), and five seconds of it
// for the installer to judge by ear.
import { beginOperation, finishOperation } from '../../controller/core/phase.js';
import { scheduleAcceptanceSync } from './sync.js';
import { refreshAcceptanceView } from './view.js';
/** @import { BoothContext } from '../../controller/core/context.js' */

export const CALM_MUSIC_PATH = 'audio/calm-trial-c-v1.mp3?v=2';
export const CALM_PROBE_TIMEOUT_MS = 8000;
export const CALM_PREVIEW_MS = 5000;
const CALM_PREVIEW_VOLUME = 0.34;

/**
 * Throws when the word-lab URL cannot be parsed.
 * @param {string} wordLabUrl
 */
export const calmMusicUrl = (wordLabUrl) => new URL(CALM_MUSIC_PATH, wordLabUrl).href;

/**
 * The calm music of the booth in use; null without a record or with a
 * word-lab URL that cannot be parsed.
 * @param {BoothContext} ctx
 */
function currentCalmMusicUrl(ctx) {
  const { config } = ctx.state;
  if (!config) return null;
  try {
    return calmMusicUrl(config.wordLabUrl);
  } catch {
    return null;
  }
}

/**
 * Stops the element's download for good.
 * @param {HTMLMediaElement} media
 */
export function unloadMedia(media) {
  media.removeAttribute('src');
  try {
    media.load();
  } catch {
    // an element that cannot reload has nothing left to fetch
  }
}

/**
 * @param {BoothContext} ctx
 * @param {string} url
 * @returns {Promise<boolean>}
 */
function probeMedia(ctx, url) {
  const media = ctx.document.createElement('audio');
  media.preload = 'metadata';
  return new Promise((resolve) => {
    let settled = false;
    let timer = 0;
    /** @param {boolean} result */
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

/**
 * @param {BoothContext} ctx
 * @returns {Promise<boolean>}
 */
export async function probeCalmResource(ctx) {
  const url = currentCalmMusicUrl(ctx);
  if (url === null) return false;
  // Each opening of the dialog probes again; only the newest probe's answer
  // sets the outcome.
  const token = beginOperation(ctx.state, 'calmProbe');
  const result = await probeMedia(ctx, url);
  if (!finishOperation(ctx.state, token)) return result;
  ctx.state.calmResourceReady = result;
  refreshAcceptanceView(ctx);
  scheduleAcceptanceSync(ctx);
  return result;
}

/** @param {BoothContext} ctx */
export function stopCalmPreview(ctx) {
  const { state } = ctx;
  state.calmPreview?.pause();
  state.calmPreview = null;
}

/** @param {BoothContext} ctx */
export async function playCalmPreview(ctx) {
  const { state } = ctx;
  if (!state.config) return;
  state.calmPreview?.pause();
  const url = currentCalmMusicUrl(ctx);
  if (url === null) return;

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
