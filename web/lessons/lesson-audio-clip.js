// The check of one recorded clip of a retraining word: that it belongs to this
// course version, source document, word and role; speaks the word's text in
// the right language and voice; names a verified, content-addressed file; and,
// for the syllable reading, was reviewed by staff (or is a deferred clip of
// the published course).
import { requireRule } from './lesson-refusal.js';
import { isJsonObject, memberOf } from './json-values.js';
import { isSha256Hex } from './value-rules.js';
import { voiceLocaleAllowed } from './lesson-tables.js';
import { __ChineseStaffReviewDeferralV1 } from './staff-review-deferral.js';

export const mandarinClipLanguage = 'zh-CN';

/**
 * @param {unknown} courseVersionId
 * @param {unknown} sha256
 */
export function courseAudioPath(courseVersionId, sha256) {
  return `/course-audio/${courseVersionId}/${sha256}.mp3`;
}

// No result: returns when the clip passes, refuses otherwise.
// The lesson and word are read defensively (a missing member is simply
// absent): inside the retraining check they are already known to be sound,
// but the check is public.
/**
 * @param {unknown} clip
 * @param {unknown} lesson
 * @param {unknown} word
 * @param {string} role
 */
export function validateLessonAudioClip(clip, lesson, word, role) {
  const courseVersionId = memberOf(lesson, 'courseVersionId');
  requireRule(isJsonObject(clip)
    && clip.courseId === memberOf(lesson, 'courseId')
    && clip.courseVersionId === courseVersionId
    && clip.wordId === memberOf(word, 'id')
    && clip.role === role, 'audio identity mismatch');
  requireRule(clip.sourceDocumentSha256 === memberOf(lesson, 'sourceDocumentSha256'), 'audio source mismatch');
  const language = role === 'meaning' ? memberOf(lesson, 'explanationLanguage') : mandarinClipLanguage;
  requireRule(clip.language === language, 'audio language mismatch');
  requireRule(voiceLocaleAllowed(clip.language, clip.voiceLocale), 'audio voice locale mismatch');
  const spoken = role === 'meaning' ? memberOf(memberOf(word, 'meaning'), 'text') : memberOf(word, 'targetText');
  requireRule(clip.expectedText === spoken && clip.expectedPinyin === memberOf(memberOf(word, 'pronunciation'), 'text'),
    'audio content mismatch');
  requireRule(isSha256Hex(clip.sha256)
    && typeof clip.bytes === 'number' && Number.isInteger(clip.bytes) && clip.bytes > 0
    && typeof clip.durationSeconds === 'number' && Number.isFinite(clip.durationSeconds)
    && clip.durationSeconds > 0 && clip.durationSeconds <= 120
    && clip.decode === 'completed', 'audio verification missing');
  requireRule(clip.path === courseAudioPath(courseVersionId, clip.sha256), 'unsafe or non-content-addressed audio path');
  if (role === 'syllables') {
    requireRule(clip.syllablePronunciationReview === 'completed'
      || __ChineseStaffReviewDeferralV1.isStaffReviewDeferred(clip, lesson, word), 'Mandarin syllable reading unreviewed');
  }
}
