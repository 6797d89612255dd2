// Where the simulator's lessons come from:
//   'course'    the shared course manifest and its clips (course/), the same
//               content the booth's checks are tested with; the first start
//               synthesises the word and meaning clips (cached in .cache/)
//   'simulator' the simulator's own two units with placeholder tone clips:
//               instant, for tests that need lesson shapes but not real audio
//   an object   a ready source with the same members (tests)
import { createOwnCourse } from './own-course.mjs';

export const LESSON_SOURCES = ['course', 'simulator'];

export async function loadLessonSource(source = 'course', { edition = 'kk' } = {}) {
  if (typeof source === 'object' && source !== null) return source;
  if (source === 'simulator') return createOwnCourse();
  if (source === 'course') {
    const { createCourseLessonSource } = await import('../../course/lesson-builders.mjs');
    return createCourseLessonSource({ edition });
  }
  throw new TypeError(`lesson source must be one of ${LESSON_SOURCES.join(', ')}`);
}
