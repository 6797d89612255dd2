// Placeholder clip files for lesson words: one short tone per audio role,
// content-addressed like the course audio store ("/course-audio/<version>/<sha256>.mp3").
// tools/make-audio.sh rebuilds them.
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';

const folder = new URL('./clips/', import.meta.url);

// Decoded lengths of the three files (lame --decode, then soxi -D).
const durations = { target: 0.63, syllables: 0.73, meaning: 0.84 };

export function loadPlaceholderClips() {
  return Object.fromEntries(Object.entries(durations).map(([role, durationSeconds]) => {
    const bytes = readFileSync(new URL(`${role}.mp3`, folder));
    return [role, { bytes, sha256: createHash('sha256').update(bytes).digest('hex'), durationSeconds }];
  }));
}
