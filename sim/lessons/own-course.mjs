// The simulator's own lesson source: its two units, a retraining lesson drawn
// from both, the legacy English lesson, and the clip files they reference.
import { buildChineseLesson, buildLegacyLesson, buildRetrainingLesson, course } from './lesson-builders.mjs';
import { loadPlaceholderClips } from './clip-files.mjs';

export function createOwnCourse() {
  const clips = loadPlaceholderClips();
  const clipFiles = new Map(Object.values(clips).map((file) => [
    `/course-audio/${course.courseVersionId}/${file.sha256}.mp3`, file.bytes,
  ]));
  const chinese = (unitId, options) => buildChineseLesson(unitId, { clips, ...options });
  return {
    name: 'simulator',
    chineseLesson: (unitId = 'CAZH01-U01') => chinese(unitId),
    chineseLessonWithoutAudio: (unitId = 'CAZH01-U01') => chinese(unitId, { clips: null }),
    secondUnitId: 'CAZH01-U02',
    retrainingLesson: () => buildRetrainingLesson(
      [chinese('CAZH01-U01'), chinese('CAZH01-U02')],
      [['CAZH01-U01', 3], ['CAZH01-U01', 11], ['CAZH01-U01', 16], ['CAZH01-U01', 27],
        ['CAZH01-U02', 1], ['CAZH01-U02', 3], ['CAZH01-U02', 13], ['CAZH01-U02', 22]],
    ),
    legacyLesson: buildLegacyLesson,
    clipFiles,
  };
}
