// The check of a complete Chinese group: one unit's 30 words, each with its
// simplified-Chinese text, tone-marked pinyin, part of speech and meaning in
// the lesson's explanation language. Rules in order; the first that fails
// refuses the lesson with its message. A passing lesson is returned as is.
import { requireRule } from './lesson-refusal.js';
import { hasMember, isJsonObject, memberOf, matchesText } from './json-values.js';
import { containsHanCharacter, isBoundedText, isSafeIdentifier, isSha256Hex } from './value-rules.js';
import { isExplanationLanguage } from './lesson-tables.js';
/** @import { JsonObject } from './json-values.js' */

export const chineseLessonSchema = 'chinese-language-lesson-v1';
export const completeGroupSize = 30;

const unitIdForm = /^CAZH01-U\d{2}$/;

// "CAZH01-U03" and position 7 give "CAZH01-U03-W07".
/**
 * @param {unknown} unitId
 * @param {number} position
 */
export function lessonWordId(unitId, position) {
  return `${unitId}-W${String(position).padStart(2, '0')}`;
}

// Members that only a word of the older English lessons carries.
/**
 * @param {unknown} word
 * @returns {boolean}
 */
export function hasEnglishLessonMembers(word) {
  return hasMember(word, 'english') || hasMember(word, 'chinese') || hasMember(word, 'phonetic');
}

/**
 * @param {unknown} lesson
 * @returns {JsonObject} the lesson, when it passed
 */
export function validateChineseGroupLesson(lesson) {
  requireRule(isJsonObject(lesson) && lesson.schema === chineseLessonSchema, 'unsupported lesson schema');
  requireRule(lesson.targetLanguage === 'zh-Hans', 'target language must be Chinese');
  requireRule(isExplanationLanguage(lesson.explanationLanguage), 'unsupported explanation language');
  requireRule(isSafeIdentifier(lesson.courseId) && isSafeIdentifier(lesson.courseVersionId), 'invalid course identity');
  requireRule(matchesText(lesson.unitId, unitIdForm) && isBoundedText(lesson.unitName, 200), 'unit identity missing');
  requireRule(isSha256Hex(lesson.sourceDocumentSha256), 'source binding missing');
  const { words } = lesson;
  requireRule(lesson.wordCount === completeGroupSize && Array.isArray(words) && words.length === completeGroupSize,
    'complete group must contain 30 words');
  words.forEach((word, index) => validateGroupWord(word, index + 1, lesson));
  return lesson;
}

/**
 * @param {unknown} word
 * @param {number} position
 * @param {JsonObject} lesson
 */
function validateGroupWord(word, position, lesson) {
  requireRule(isJsonObject(word) && word.id === lessonWordId(lesson.unitId, position) && word.position === position,
    'word ID or order mismatch');
  requireRule(isBoundedText(word.targetText, 200) && containsHanCharacter(word.targetText), 'Chinese target text missing');
  const pronunciation = memberOf(word, 'pronunciation');
  requireRule(isJsonObject(pronunciation) && pronunciation.system === 'pinyin' && isBoundedText(pronunciation.text, 512),
    'pinyin missing');
  const meaning = memberOf(word, 'meaning');
  requireRule(isBoundedText(word.partOfSpeech, 100) && isJsonObject(meaning) && isBoundedText(meaning.text, 1024),
    'meaning or part of speech missing');
  requireRule(meaning.language === lesson.explanationLanguage, 'cross-language meaning rejected');
  requireRule(!hasEnglishLessonMembers(word), 'English DTO masquerading rejected');
  requireRule(hasMember(word, 'audio') && (word.audio === null || isJsonObject(word.audio)), 'audio must be explicit');
}
