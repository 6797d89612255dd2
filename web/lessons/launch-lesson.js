// Which lesson a launch snapshot carries, whether it holds, and whether the
// launch may start. A snapshot carries either a Chinese or retraining lesson
// in `languageLesson` or an older English lesson in `lesson`. Every call
// checks the snapshot afresh and changes nothing.
import { requireRule } from './lesson-refusal.js';
import { hasMember, isJsonObject, memberOf, isSet } from './json-values.js';
import { canonicalJson, sameJsonValue } from './canonical-json.js';
import { validateLanguageLesson } from './language-lesson.js';
/** @import { JsonObject } from './json-values.js' */

// The Chinese or retraining lesson of the snapshot, or null when
// `languageLesson` is not set; refuses with the lesson check's message or
// with the identity mismatch between envelope and lesson.
/**
 * @param {unknown} snapshot
 * @returns {JsonObject | null}
 */
export function chineseLaunchLesson(snapshot) {
  const languageLesson = memberOf(snapshot, 'languageLesson');
  if (!isSet(languageLesson)) return null;
  const lesson = validateLanguageLesson(languageLesson);
  requireRule(!isSet(memberOf(snapshot, 'lesson'))
    && sameJsonValue(memberOf(snapshot, 'courseId'), lesson.courseId)
    && sameJsonValue(memberOf(snapshot, 'courseVersionId'), lesson.courseVersionId)
    && sameJsonValue(memberOf(snapshot, 'unitId'), lesson.unitId)
    && (!hasMember(snapshot, 'wordCount') || sameJsonValue(snapshot.wordCount, lesson.wordCount)),
  'Chinese launch snapshot identity mismatch');
  return lesson;
}

// The lesson the session runs: the checked Chinese lesson when
// `languageLesson` is set, else the legacy `lesson` as it stands, unchecked
// (null when absent or null).
/**
 * @param {unknown} snapshot
 * @returns {unknown}
 */
export function selectedLaunchLesson(snapshot) {
  if (isSet(memberOf(snapshot, 'languageLesson'))) return chineseLaunchLesson(snapshot);
  return memberOf(snapshot, 'lesson') ?? null;
}

// Yes or no, never a failure: anything that cannot be shown sound is no.
/** @param {unknown} snapshot */
export function launchMayStart(snapshot) {
  try {
    if (isSet(memberOf(snapshot, 'languageLesson'))) return chineseLaunchLesson(snapshot) !== null;
    return legacyLessonMayStart(snapshot);
  } catch {
    return false;
  }
}

/** @param {unknown} snapshot */
function legacyLessonMayStart(snapshot) {
  const lesson = memberOf(snapshot, 'lesson');
  if (!isSet(lesson) || !isJsonObject(lesson)) return false;
  if (!sameJsonValue(lesson.catalogVersion, memberOf(snapshot, 'courseVersionId'))) return false;
  const { wordCount, words } = lesson;
  if (typeof wordCount !== 'number' || !(wordCount > 0)) return false;
  if (!Array.isArray(words) || words.length !== wordCount) return false;
  if (distinctLegacyIds(words) !== wordCount) return false;
  return words.every((word, index) => isJsonObject(word)
    && word.position === index + 1
    && isSet(word.english)
    && isSet(word.chinese));
}

// The number of distinct word ids, ids compared as JSON values: texts by
// content, numbers by value, types apart, every word without an id sharing
// one value, and objects and arrays by their content (a parsed value has no
// identity of its own).
/** @param {unknown[]} words */
function distinctLegacyIds(words) {
  const plain = new Set();
  const structured = new Set();
  for (const word of words) {
    const id = memberOf(word, 'id');
    if (typeof id === 'object' && id !== null) structured.add(canonicalJson(id));
    else plain.add(id);
  }
  return plain.size + structured.size;
}
