// The check of a retraining (private) lesson: up to 300 words drawn unchanged
// from one to ten complete groups of one course version, each with the
// evidence behind its choice and its three verified clips.
import { requireRule } from './lesson-refusal.js';
import { isArrayOfLength, isJsonObject, memberOf, matchesText } from './json-values.js';
import { canonicalJson } from './canonical-json.js';
import { isBoundedText } from './value-rules.js';
import { compareTimestampPoints, isCalendarDay, isTimestamp, timestampPoint } from './time-rules.js';
import { audioRoles } from './lesson-tables.js';
import { chineseLessonSchema, hasEnglishLessonMembers, validateChineseGroupLesson } from './chinese-group-lesson.js';
import { validateLessonAudioClip } from './lesson-audio-clip.js';
/** @import { JsonObject } from './json-values.js' */
/** @import { TimestampPoint } from './time-rules.js' */

/**
 * What the check of the words shares while it runs.
 * @typedef {object} RetrainingContext
 * @property {JsonObject} lesson
 * @property {TimestampPoint} createdAt
 * @property {Map<unknown, JsonObject>} sourcesByUnit the source lessons by unit id
 * @property {Set<JsonObject>} usedSources
 * @property {Set<string | undefined>} seenWordIds canonical texts of the word ids seen
 * @property {Map<JsonObject, string | undefined>} sourceContent canonical teaching content per source word
 * @property {number} originTotal
 */

export const retrainingLessonSchema = 'chinese-retraining-lesson-v1';

const retrainingUnitIdForm = /^FX-[A-Z0-9-]{8,100}$/;
const sharedIdentityMembers = ['courseId', 'courseVersionId', 'targetLanguage', 'explanationLanguage', 'sourceDocumentSha256'];
// The members a retraining word must carry unchanged from its source word.
const teachingContentMembers = ['id', 'targetText', 'pronunciation', 'partOfSpeech', 'meaning', 'audio'];
const maxSourceLessons = 10;
const maxWords = 300;
const maxOriginsPerWord = 3000;
const originBudget = 10000;

/**
 * @param {unknown} lesson
 * @returns {JsonObject} the lesson, when it passed
 */
export function validateRetrainingLesson(lesson) {
  requireRule(isJsonObject(lesson)
    && lesson.schema === retrainingLessonSchema
    && matchesText(lesson.unitId, retrainingUnitIdForm)
    && isBoundedText(lesson.unitName, 200), 'invalid private lesson');
  const block = lesson.retraining;
  requireRule(isJsonObject(block)
    && block.schema === 'chinese-retraining-v1'
    && (block.scope === 'today' || block.scope === 'history')
    && isCalendarDay(block.sourceDay)
    && isTimestamp(block.createdAt), 'invalid private lesson date');
  // A timestamp: the rule above has just checked it.
  const createdAt = /** @type {TimestampPoint} */ (timestampPoint(block.createdAt));

  const { sourceLessons } = lesson;
  requireRule(isArrayOfLength(sourceLessons, 1, maxSourceLessons), 'missing source lessons');
  /** @type {Map<unknown, JsonObject>} */
  const sourcesByUnit = new Map();
  for (const source of sourceLessons) {
    requireRule(isJsonObject(source) && source.schema === chineseLessonSchema, 'source must be a complete original group');
    validateChineseGroupLesson(source);
    requireRule(sharedIdentityMembers.every((name) => source[name] === lesson[name]), 'mixed source identity');
    requireRule(!sourcesByUnit.has(source.unitId), 'duplicate source group');
    sourcesByUnit.set(source.unitId, source);
  }

  const { words } = lesson;
  requireRule(isArrayOfLength(words, 1, maxWords) && lesson.wordCount === words.length, 'invalid private word count');

  /** @type {RetrainingContext} */
  const context = {
    lesson,
    createdAt,
    sourcesByUnit,
    usedSources: new Set(),
    seenWordIds: new Set(),
    // Canonical teaching content of source words, computed at most once each.
    sourceContent: new Map(),
    originTotal: 0,
  };
  words.forEach((word, index) => validateRetrainingWord(word, index + 1, context));

  requireRule(context.usedSources.size === sourceLessons.length, 'unused source lesson');
  return lesson;
}

/**
 * @param {unknown} word
 * @param {number} position
 * @param {RetrainingContext} context
 */
function validateRetrainingWord(word, position, context) {
  const { lesson } = context;
  // Word ids are compared as JSON values; an absent id equals another absent id.
  const idKey = isJsonObject(word) ? canonicalJson(word.id) : undefined;
  requireRule(isJsonObject(word) && word.position === position && !context.seenWordIds.has(idKey),
    'private word order mismatch');
  context.seenWordIds.add(idKey);

  requireRule(!hasEnglishLessonMembers(word), 'English DTO masquerading rejected');

  const review = word.latestReview;
  const reviewedAt = timestampPoint(memberOf(review, 'reviewedAt'));
  requireRule(isBoundedText(memberOf(review, 'assignmentId'), 160)
    && reviewedAt !== null
    && compareTimestampPoints(reviewedAt, context.createdAt) <= 0, 'invalid private review evidence');

  const origins = word.sources;
  requireRule(isArrayOfLength(origins, 1, maxOriginsPerWord), 'missing private word origins');

  // Origin keys seen in this word. By the time an origin reaches the key rule
  // its course, course version and word id equal the lesson's and the word's,
  // so the key comes down to its unit and assignment: a set of assignments per
  // unit.
  /** @type {Map<unknown, Set<unknown>>} */
  const assignmentsByUnit = new Map();
  // Whether the word's teaching content equals a given source word's; asked
  // for every origin, answered once per source word.
  /** @type {Map<JsonObject, boolean>} */
  const sameContentAs = new Map();
  for (const origin of origins) {
    const source = context.sourcesByUnit.get(memberOf(origin, 'unitId'));
    const sourceWord = source === undefined ? undefined : findSourceWord(source, word.id);
    const evidenceAt = timestampPoint(memberOf(origin, 'evidenceAt'));
    requireRule(source !== undefined && sourceWord !== undefined
      && isJsonObject(origin)
      && isBoundedText(origin.assignmentId, 160)
      && evidenceAt !== null && compareTimestampPoints(evidenceAt, reviewedAt) <= 0
      && origin.wordId === word.id
      && origin.wordPosition === sourceWord.position
      && origin.courseId === lesson.courseId
      && origin.courseVersionId === lesson.courseVersionId, 'invalid private word origin');

    let same = sameContentAs.get(sourceWord);
    if (same === undefined) {
      same = sameTeachingContent(word, sourceWord, context);
      sameContentAs.set(sourceWord, same);
    }
    requireRule(same, 'private teaching content changed');

    let assignments = assignmentsByUnit.get(source.unitId);
    if (assignments === undefined) {
      assignments = new Set();
      assignmentsByUnit.set(source.unitId, assignments);
    }
    requireRule(!assignments.has(origin.assignmentId), 'duplicate private word origin');
    assignments.add(origin.assignmentId);
    context.usedSources.add(source);
  }

  for (const role of audioRoles) {
    validateLessonAudioClip(memberOf(word.audio, role), lesson, word, role);
  }

  context.originTotal += origins.length;
  requireRule(context.originTotal <= originBudget, 'private origins exceed budget');
}

// A search through the 30 words of the source lesson.
/**
 * @param {JsonObject} source a source lesson that passed its check
 * @param {unknown} id
 * @returns {JsonObject | undefined}
 */
function findSourceWord(source, id) {
  const words = /** @type {JsonObject[]} */ (source.words);
  for (let i = 0; i < words.length; i++) {
    if (words[i].id === id) return words[i];
  }
  return undefined;
}

// The six teaching-content members as one object, absent members left out,
// so its canonical text equals another's exactly when every member is equal
// (absent on both sides counts as equal, absent against null does not).
/**
 * @param {JsonObject} word
 * @returns {JsonObject}
 */
function teachingContent(word) {
  /** @type {JsonObject} */
  const content = {};
  for (const name of teachingContentMembers) {
    if (Object.hasOwn(word, name)) content[name] = word[name];
  }
  return content;
}

/**
 * @param {JsonObject} sourceWord
 * @param {RetrainingContext} context
 */
function canonicalContentOf(sourceWord, context) {
  let text = context.sourceContent.get(sourceWord);
  if (text === undefined) {
    text = canonicalJson(teachingContent(sourceWord));
    context.sourceContent.set(sourceWord, text);
  }
  return text;
}

// Teaching-content equality. A word copied from its source word normally has
// the very same members in the very same order; that is confirmed by a
// direct walk. Only when the walk sees a difference do the canonical texts
// decide (members in another order are still equal), the source word's
// computed once per source word.
/**
 * @param {JsonObject} word
 * @param {JsonObject} sourceWord
 * @param {RetrainingContext} context
 */
function sameTeachingContent(word, sourceWord, context) {
  const content = teachingContent(word);
  const sourceContent = teachingContent(sourceWord);
  if (sameInSameOrder(content, sourceContent)) return true;
  return canonicalJson(content) === canonicalContentOf(sourceWord, context);
}

// Equal JSON values with members in the same order (a sufficient condition
// for canonical equality). Walked with an explicit stack: the values come
// from the cloud and may be nested deeply.
/**
 * @param {unknown} a
 * @param {unknown} b
 */
function sameInSameOrder(a, b) {
  /** @type {unknown[]} */
  const pending = [a, b];
  while (pending.length > 0) {
    const y = pending.pop();
    const x = pending.pop();
    if (x === y) continue;
    if (typeof x !== 'object' || typeof y !== 'object' || x === null || y === null) return false;
    if (Array.isArray(x)) {
      if (!Array.isArray(y) || x.length !== y.length) return false;
      for (let i = 0; i < x.length; i++) pending.push(x[i], y[i]);
    } else {
      if (Array.isArray(y)) return false;
      const xObject = /** @type {JsonObject} */ (x);
      const yObject = /** @type {JsonObject} */ (y);
      const xKeys = Object.keys(xObject);
      const yKeys = Object.keys(yObject);
      if (xKeys.length !== yKeys.length) return false;
      for (let i = 0; i < xKeys.length; i++) {
        if (xKeys[i] !== yKeys[i]) return false;
        pending.push(xObject[xKeys[i]], yObject[yKeys[i]]);
      }
    }
  }
  return true;
}
