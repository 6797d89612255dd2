// The lesson check of a launch: a complete Chinese group, or, recognised by
// its schema, a retraining lesson, which its own check decides.
import { isJsonObject } from './json-values.js';
import { validateChineseGroupLesson } from './chinese-group-lesson.js';
import { retrainingLessonSchema, validateRetrainingLesson } from './retraining-lesson.js';
/** @import { JsonObject } from './json-values.js' */

/**
 * @param {unknown} lesson
 * @returns {JsonObject} the lesson, when it passed
 */
export function validateLanguageLesson(lesson) {
  if (isJsonObject(lesson) && lesson.schema === retrainingLessonSchema) return validateRetrainingLesson(lesson);
  return validateChineseGroupLesson(lesson);
}
