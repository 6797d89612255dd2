// The largest retraining lesson the limits allow (10 source groups, 300
// words, 10 000 origins, three clips a word), in a launch snapshot: built
// from the course manifest by the course's lesson builders, with the
// committed syllable clips and placeholder records for the other clips.
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { loadCourseManifest } from '../../course/course-manifest.mjs';
import { syllableClipFolder } from '../../course/generate-clips.mjs';
import { buildChineseLesson, buildRetrainingLesson, launchSnapshotFor } from '../../course/lesson-builders.mjs';

export function largestRetrainingSnapshot() {
  const manifest = loadCourseManifest();
  const edition = manifest.edition('kk');
  const index = JSON.parse(readFileSync(join(syllableClipFolder, 'index.json'), 'utf8'));
  const syllables = new Map(index.clips.map((c) => [c.wordId, c]));
  const sha = (text) => createHash('sha256').update(text).digest('hex');
  const clipFile = (role, word, language) => {
    if (role === 'syllables') {
      const e = syllables.get(word.id);
      return { sha256: e.sha256, size: e.bytes, durationSeconds: e.durationSeconds };
    }
    return { sha256: sha(`${role}/${language}/${word.id}`), size: 4000, durationSeconds: 1.5 };
  };
  const sourceLessons = manifest.units.map((unit) => buildChineseLesson({ manifest, edition, unitId: unit.unitId, clipFile, syllableReview: 'deferred' }));
  const picks = manifest.units.flatMap((unit) => unit.words.map((word) => [unit.unitId, word.position, 1]));
  const lesson = buildRetrainingLesson({ sourceLessons, picks, unitId: 'FX-20261028-WORST-CASE-0001' });
  // 10 000 origins over 300 words: 34 for the first 100 words, 33 for the rest.
  lesson.words.forEach((word, i) => {
    const [origin] = word.sources;
    word.sources = Array.from({ length: i < 100 ? 34 : 33 }, (_, n) => ({
      ...origin,
      assignmentId: `asg-2026-${String(n).padStart(5, '0')}-${word.id}`,
      evidenceAt: `2026-10-${String(1 + (n % 27)).padStart(2, '0')}T${String(n % 24).padStart(2, '0')}:15:00.000+05:00`,
    }));
  });
  return launchSnapshotFor(lesson);
}
