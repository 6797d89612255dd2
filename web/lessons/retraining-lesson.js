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

export const retrainingLessonSchema = 'chinese-retraining-lesson-v1';

const retrainingUnitIdForm = /^FX-[A-Z0-9-]{8,100}$/;
const sharedIdentityMembers = ['courseId', 'courseVersionId', 'targetLanguage', 'explanationLanguage', 'sourceDocumentSha256'];
// The members a retraining word must carry unchanged from its source word.
const teachingContentMembers = ['id', 'targetText', 'pronunciation', 'partOfSpeech', 'meaning', 'audio'];
const maxSourceLessons = 10;
const maxWords = 300;
const maxOriginsPerWord = 3000;
const originBudget = 10000;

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
  const createdAt = timestampPoint(block.createdAt);

  const { sourceLessons } = lesson;
  requireRule(isArrayOfLength(sourceLessons, 1, maxSourceLessons), 'missing source lessons');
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

  const context = {
    lesson,
    createdAt,
    sourcesByUnit,
    usedSources: new Set(),
    seenWordIds: new Set(),
    // Canonical teaching content of each source word, computed once per word.
    sourceContent: new Map(),
    originTotal: 0,
  };
  words.forEach((word, index) => validateRetrainingWord(word, index + 1, context));

  requireRule(context.usedSources.size === sourceLessons.length, 'unused source lesson');
  return lesson;
}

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

  const originKeys = new Set();
  // Whether the word's teaching content equals a given source word's; asked
  // for every origin, answered once per source word.
  const sameContentAs = new Map();
  let wordContent = null;
  for (const origin of origins) {
    const source = context.sourcesByUnit.get(memberOf(origin, 'unitId'));
    const sourceWord = source === undefined ? undefined : source.words.find((candidate) => candidate.id === word.id);
    const evidenceAt = timestampPoint(memberOf(origin, 'evidenceAt'));
    requireRule(sourceWord !== undefined
      && isBoundedText(origin.assignmentId, 160)
      && evidenceAt !== null && compareTimestampPoints(evidenceAt, reviewedAt) <= 0
      && origin.wordId === word.id
      && origin.wordPosition === sourceWord.position
      && origin.courseId === lesson.courseId
      && origin.courseVersionId === lesson.courseVersionId, 'invalid private word origin');

    if (!sameContentAs.has(sourceWord)) {
      wordContent ??= teachingContent(word);
      sameContentAs.set(sourceWord, sameTeachingContent(wordContent, sourceContentOf(sourceWord, context)));
    }
    requireRule(sameContentAs.get(sourceWord), 'private teaching content changed');

    // Parts are texts here (checked above) and none can hold U+0000.
    const key = [origin.assignmentId, origin.courseId, origin.courseVersionId, origin.unitId, origin.wordId].join('\u0000');
    requireRule(!originKeys.has(key), 'duplicate private word origin');
    originKeys.add(key);
    context.usedSources.add(source);
  }

  for (const role of audioRoles) {
    validateLessonAudioClip(memberOf(word.audio, role), lesson, word, role);
  }

  context.originTotal += origins.length;
  requireRule(context.originTotal <= originBudget, 'private origins exceed budget');
}

function teachingContent(word) {
  return teachingContentMembers.map((name) => canonicalJson(memberOf(word, name)));
}

function sourceContentOf(sourceWord, context) {
  let content = context.sourceContent.get(sourceWord);
  if (content === undefined) {
    content = teachingContent(sourceWord);
    context.sourceContent.set(sourceWord, content);
  }
  return content;
}

function sameTeachingContent(a, b) {
  return a.every((text, index) => text === b[index]);
}
