// Staff-review deferral of the published course's syllable clips.
//
// The syllable readings of the four Central Asian editions (Kazakh, Uzbek,
// Kyrgyz, Tajik) of the practical Chinese course 01 were published before a
// staff member reviewed them. Exactly those clips, identified by their word,
// file digest and size, course version and source document, are excused from
// the review rule. The Turkmen edition has none: its syllable clips are never
// deferred. The data below is fixed when the program is built and never
// changes while it runs.
import { isJsonObject, memberOf } from './json-values.js';

const deferralPolicyMarker = 'central-asia-staff-review-after-publication-20261026-v1';

const deferredCourseVersions = new Set([
  '20261025-v1-platform-v1-kk',
  '20261025-v1-platform-v1-uz',
  '20261025-v1-platform-v1-ky',
  '20261025-v1-platform-v1-tg',
]);

const courseIdStem = 'central-asia-practical-chinese-01-';

// The edition's course id is the stem followed by the part of the course
// version id after its last hyphen: "...-kk" belongs to "...-01-kk".
function followsCourseIdRule(courseId, courseVersionId) {
  if (typeof courseId !== 'string' || typeof courseVersionId !== 'string') return false;
  return courseId === courseIdStem + courseVersionId.slice(courseVersionId.lastIndexOf('-') + 1);
}

// The table below is written by course/generate-clips.mjs from the course
// manifest and its syllable clip files; regenerate it rather than editing it.
// BEGIN GENERATED DEFERRAL TABLE
const expectedSourceDocumentSha256 = '0000000000000000000000000000000000000000000000000000000000000000';
// word id: [clip digest, clip size in bytes, Chinese text, pinyin]
const deferralRows = [
];
// END GENERATED DEFERRAL TABLE

const deferralTable = new Map(deferralRows.map(([wordId, sha256, bytes, chineseText, pinyin]) =>
  [wordId, Object.freeze({ sha256, bytes, chineseText, pinyin })]));

// Yes only when every condition holds; a missing clip, lesson, word or member
// simply gives no. Never fails and changes nothing.
function isStaffReviewDeferred(clip, lesson, word) {
  if (!isJsonObject(clip) || !isJsonObject(lesson) || !isJsonObject(word)) return false;
  const row = deferralTable.get(word.id);
  const pronunciationText = memberOf(memberOf(word, 'pronunciation'), 'text');
  return row !== undefined
    && clip.syllablePronunciationReview === 'not_started'
    && clip.actualListening === 'not_started'
    && clip.staffReviewDeferral === deferralPolicyMarker
    && lesson.sourceDocumentSha256 === expectedSourceDocumentSha256
    && deferredCourseVersions.has(lesson.courseVersionId)
    && followsCourseIdRule(lesson.courseId, lesson.courseVersionId)
    && clip.courseId === lesson.courseId
    && clip.courseVersionId === lesson.courseVersionId
    && clip.sourceDocumentSha256 === expectedSourceDocumentSha256
    && clip.role === 'syllables'
    && clip.wordId === word.id
    && clip.sha256 === row.sha256
    && clip.bytes === row.bytes
    && word.targetText === row.chineseText
    && pronunciationText === row.pinyin
    && clip.expectedText === row.chineseText
    && clip.expectedPinyin === row.pinyin;
}

export const __ChineseStaffReviewDeferralV1 = Object.freeze({ isStaffReviewDeferred });
