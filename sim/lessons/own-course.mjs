// The simulator's own lesson source: its two units as a small course, built
// by the course's lesson builders with placeholder tone clips; a retraining
// lesson drawn from both, the legacy English lesson, and the clip files they
// reference. Instant: no course document, no synthesised audio.
import { buildChineseLesson, buildLegacyLesson, buildRetrainingLesson } from '../../course/lesson-builders.mjs';
import { createSmallCourse } from '../../course/small-course.mjs';
import { loadPlaceholderClips } from './clip-files.mjs';
import { units } from './vocabulary-kk.mjs';

const edition = {
  key: 'kk',
  explanationLanguage: 'kk-Cyrl',
  courseId: 'central-asia-practical-chinese-01-kk',
  courseVersionId: '20261025-v1-platform-v1-kk',
};

export function createOwnCourse() {
  const manifest = createSmallCourse({
    edition,
    sourceDocument: 'tavix-simulator course source: CAZH01 kk',
    units: Object.entries(units).map(([unitId, unit]) => ({ unitId, ...unit })),
  });
  const clips = loadPlaceholderClips();
  const clipFiles = new Map(Object.values(clips).map((file) => [
    `/course-audio/${edition.courseVersionId}/${file.sha256}.mp3`, file.bytes,
  ]));
  const clipFile = (role) => ({ sha256: clips[role].sha256, size: clips[role].bytes.length, durationSeconds: clips[role].durationSeconds });
  const chinese = (unitId, withAudio = true) =>
    buildChineseLesson({ manifest, edition, unitId, clipFile: withAudio ? clipFile : null });
  return {
    name: 'simulator',
    chineseLesson: (unitId = 'CAZH01-U01') => chinese(unitId),
    chineseLessonWithoutAudio: (unitId = 'CAZH01-U01') => chinese(unitId, false),
    secondUnitId: 'CAZH01-U02',
    retrainingLesson: () => buildRetrainingLesson({
      sourceLessons: [chinese('CAZH01-U01'), chinese('CAZH01-U02')],
      picks: [['CAZH01-U01', 3, 1], ['CAZH01-U01', 11, 1], ['CAZH01-U01', 16, 1], ['CAZH01-U01', 27, 1],
        ['CAZH01-U02', 1, 1], ['CAZH01-U02', 3, 1], ['CAZH01-U02', 13, 1], ['CAZH01-U02', 22, 1]],
      unitId: 'FX-20261028-SIM-0001',
      unitCode: '专项复训',
    }),
    legacyLesson: buildLegacyLesson,
    clipFiles,
  };
}
