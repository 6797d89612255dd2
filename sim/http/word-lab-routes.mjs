// The word-lab player page, its scripts and styles, its configuration, the
// calm-music file, and the course audio clips lessons point at.
import { readFile } from 'node:fs/promises';
import { jsonPlan, redirectPlan, bytesPlan, textPlan } from './response-plan.mjs';
import { mediaPlan } from './media-plan.mjs';
import { PLAYER_BUILD } from '../word-lab/player-evidence.mjs';

const folder = new URL('../word-lab/', import.meta.url);

// Files of the player page that may be fetched, with their types.
const pageFiles = {
  'index.html': 'text/html; charset=utf-8',
  'player.css': 'text/css; charset=utf-8',
  'player.js': 'text/javascript; charset=utf-8',
  'player-core.mjs': 'text/javascript; charset=utf-8',
  'player-page.mjs': 'text/javascript; charset=utf-8',
  'player-lesson.mjs': 'text/javascript; charset=utf-8',
  'player-evidence.mjs': 'text/javascript; charset=utf-8',
  'origin-patterns.mjs': 'text/javascript; charset=utf-8',
};
export const CALM_MUSIC_FILE = 'audio/calm-trial-c-v1.mp3';

// The page runs only its own files and may be framed only by the booth and
// loopback pages.
export function wordLabPolicy(framePatterns) {
  return [
    "default-src 'self'",
    "script-src 'self'",
    "style-src 'self'",
    "img-src 'self' data:",
    "media-src 'self'",
    "connect-src 'self'",
    "object-src 'none'",
    "base-uri 'none'",
    "form-action 'none'",
    `frame-ancestors ${framePatterns.join(' ')}`,
  ].join('; ');
}

export function createWordLabRoutes({ originPolicy, player, lessons }) {
  const cache = new Map();
  const load = async (name) => {
    if (!cache.has(name)) cache.set(name, await readFile(new URL(name, folder)));
    return cache.get(name);
  };

  // Returns { endpoint, plan() } for a GET/HEAD path it serves, or null.
  function route(req, url) {
    const path = url.pathname;
    if (path === '/word-lab') {
      return { endpoint: 'wordLab', plan: async () => redirectPlan(301, `/word-lab/${url.search}`) };
    }
    if (path.startsWith('/course-audio/')) {
      return {
        endpoint: 'courseAudio',
        plan: async () => {
          const bytes = lessons.clipFile(path);
          return bytes ? mediaPlan(req, bytes, 'audio/mpeg') : textPlan(404, 'no such clip\n');
        },
      };
    }
    if (!path.startsWith('/word-lab/')) return null;
    const name = path.slice('/word-lab/'.length) || 'index.html';
    if (name === CALM_MUSIC_FILE) {
      return { endpoint: 'calmMusic', plan: async () => mediaPlan(req, await load(CALM_MUSIC_FILE), 'audio/mpeg') };
    }
    if (name === 'player-config.json') {
      return {
        endpoint: 'wordLab',
        plan: async () => jsonPlan(200, { ...player.settings(), allowedOrigins: originPolicy.patterns, playerBuild: PLAYER_BUILD }),
      };
    }
    if (!Object.hasOwn(pageFiles, name)) return { endpoint: 'wordLab', plan: async () => textPlan(404, 'not found\n') };
    return {
      endpoint: 'wordLab',
      plan: async () => {
        const headers = { 'cache-control': 'no-cache', 'x-content-type-options': 'nosniff' };
        if (name === 'index.html') {
          player.recordLoad(Object.fromEntries(url.searchParams));
          headers['content-security-policy'] = wordLabPolicy(originPolicy.patterns);
          headers['referrer-policy'] = 'strict-origin-when-cross-origin';
        }
        return bytesPlan(200, await load(name), pageFiles[name], headers);
      },
    };
  }
  return { route };
}
