// The cloud's calm-music file, next to the word-lab player page.
export const CALM_MUSIC_PATH = 'audio/calm-trial-c-v1.mp3?v=2';

// Throws when the word-lab URL cannot be parsed.
export const calmMusicUrl = (wordLabUrl) => new URL(CALM_MUSIC_PATH, wordLabUrl).href;
