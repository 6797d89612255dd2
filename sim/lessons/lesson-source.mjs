// Where the simulator's lessons come from.
import { createOwnCourse } from './own-course.mjs';

export async function loadLessonSource() {
  return createOwnCourse();
}
