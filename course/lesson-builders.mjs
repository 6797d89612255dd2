// Builds launch lessons from a course manifest, in the shapes the booth
// checks: complete Chinese groups with their clips, retraining lessons drawn
// from them, the older English lesson, and deliberately broken variants. The
// one lesson builder: the simulator, the tests and the benchmarks all build
// here, from the course manifest or from a small course (small-course.mjs).
//
// Usage (the simulator, tests):
//
//   import { createCourseLessonSource, launchSnapshotFor } from '../course/lesson-builders.mjs';
//   const source = await createCourseLessonSource({ edition: 'kk' }); // prepares clips (cached in .cache/)
//   source.chineseLesson('CAZH01-U01')              // valid group of 30 words, three real clips each
//   source.chineseLessonWithoutAudio('CAZH01-U02')  // valid group, audio null
//   source.retrainingLesson()                       // valid retraining lesson from units 01 and 02
//   source.legacyLesson()                           // valid older English lesson
//   source.clipFiles                                // Map "/course-audio/<version>/<sha256>.mp3" -> Buffer
//   source.brokenLesson('pinyin missing')           // a lesson the booth refuses with exactly that message
//   source.brokenLessonMessages                     // every message brokenLesson() can produce
//   launchSnapshotFor(lesson, { listeningSessionId, assignmentId, ... }) // envelope that matches the lesson
//
//   buildChineseLesson({ manifest, edition, unitId, clipFile })  // one group; clipFile(role, word, language)
//                                                                 // gives { sha256, size, durationSeconds }, or null: no audio
//   buildRetrainingLesson({ sourceLessons, picks: [[unitId, position, origins], ...] })
//
// Every call returns a fresh value; change it freely. `edition` is one of
// kk, ky, uz, tg, tk (the Turkmen edition's syllable clips are never
// deferred, so they carry a completed review).
import { loadCourseManifest } from './course-manifest.mjs';
import { createCourseAudio } from './course-audio.mjs';

export const roles = ['target', 'syllables', 'meaning'];
const voiceLocales = { 'kk-Cyrl': 'kk-KZ', 'ky-Cyrl': 'ky-KG', 'uz-Latn': 'uz-UZ', 'tg-Cyrl': 'tg-TJ', 'tk-Latn': 'tk-TM', 'zh-CN': 'zh-CN' };
export const deferralPolicyMarker = 'central-asia-staff-review-after-publication-20261026-v1';
const deferrableEditions = new Set(['kk', 'uz', 'ky', 'tg']);

// One clip record of a word. `file` is { sha256, size, durationSeconds }.
// syllableReview: 'completed', or 'deferred' for a published syllable clip
// whose staff review comes after publication.
export function buildClip({ manifest, edition, word, role, file, syllableReview = 'completed' }) {
  const language = role === 'meaning' ? edition.explanationLanguage : 'zh-CN';
  const clip = {
    courseId: edition.courseId,
    courseVersionId: edition.courseVersionId,
    wordId: word.id,
    role,
    sourceDocumentSha256: manifest.sourceDocumentSha256,
    language,
    voiceLocale: voiceLocales[language],
    expectedText: role === 'meaning' ? word.meanings[edition.explanationLanguage] : word.targetText,
    expectedPinyin: word.pinyin,
    sha256: file.sha256,
    bytes: file.size,
    durationSeconds: file.durationSeconds,
    decode: 'completed',
    path: `/course-audio/${edition.courseVersionId}/${file.sha256}.mp3`,
  };
  if (role === 'syllables') {
    if (syllableReview === 'deferred') {
      Object.assign(clip, {
        syllablePronunciationReview: 'not_started',
        actualListening: 'not_started',
        staffReviewDeferral: deferralPolicyMarker,
      });
    } else {
      clip.syllablePronunciationReview = 'completed';
    }
  }
  return clip;
}

// A complete group of one unit. clipFile(role, word, language) gives a clip
// file, or pass clipFile null for words whose audio is null.
export function buildChineseLesson({ manifest, edition, unitId, clipFile = null, syllableReview = 'completed' }) {
  const unit = manifest.unit(unitId);
  const language = edition.explanationLanguage;
  return {
    schema: 'chinese-language-lesson-v1',
    targetLanguage: 'zh-Hans',
    explanationLanguage: language,
    courseId: edition.courseId,
    courseVersionId: edition.courseVersionId,
    unitId: unit.unitId,
    unitCode: unit.unitCode,
    unitName: unit.unitName,
    sourceDocumentSha256: manifest.sourceDocumentSha256,
    wordCount: unit.words.length,
    words: unit.words.map((word) => ({
      id: word.id,
      position: word.position,
      targetText: word.targetText,
      pronunciation: { system: 'pinyin', text: word.pinyin },
      partOfSpeech: word.partOfSpeech,
      meaning: { text: word.meanings[language], language },
      audio: clipFile === null ? null : Object.fromEntries(roles.map((role) => [role, buildClip({
        manifest, edition, word, role, file: clipFile(role, word, language), syllableReview,
      })])),
    })),
  };
}

// A retraining lesson whose words are copied from the source lessons.
// picks: [[unitId, position, origins?], ...]; each word gets `origins`
// (default 2) origins from distinct assignments, evidence before its review.
export function buildRetrainingLesson({
  sourceLessons, picks,
  unitId = 'FX-20261028-CAZH01-0001', unitCode = '复训', unitName = '今日错词复训',
  scope = 'today', sourceDay = '2026-10-28', createdAt = '2026-10-28T09:30:00.000Z',
  reviewedAt = '2026-10-28T08:00:00.000Z',
}) {
  const first = sourceLessons[0];
  const byUnit = new Map(sourceLessons.map((lesson) => [lesson.unitId, lesson]));
  const words = picks.map(([sourceUnitId, position, originCount = 2], index) => {
    const source = byUnit.get(sourceUnitId).words[position - 1];
    const { id, targetText, pronunciation, partOfSpeech, meaning, audio } = structuredClone(source);
    return {
      position: index + 1,
      id, targetText, pronunciation, partOfSpeech, meaning, audio,
      latestReview: { assignmentId: `asg-review-${sourceUnitId}-${position}`, reviewedAt },
      sources: Array.from({ length: originCount }, (_, n) => ({
        unitId: sourceUnitId,
        assignmentId: `asg-${sourceUnitId}-exam-${n + 1}`,
        evidenceAt: `2026-10-2${n % 7 + 1}T15:00:00.000Z`,
        wordId: id,
        wordPosition: position,
        courseId: first.courseId,
        courseVersionId: first.courseVersionId,
      })),
    };
  });
  return {
    schema: 'chinese-retraining-lesson-v1',
    unitId,
    unitCode,
    unitName,
    retraining: { schema: 'chinese-retraining-v1', scope, sourceDay, createdAt },
    sourceLessons,
    courseId: first.courseId,
    courseVersionId: first.courseVersionId,
    targetLanguage: first.targetLanguage,
    explanationLanguage: first.explanationLanguage,
    sourceDocumentSha256: first.sourceDocumentSha256,
    wordCount: words.length,
    words,
  };
}

export const legacyCatalogVersion = 'en-vocabulary-2025-v3';
const legacyWords = [
  ['apple', '苹果'], ['book', '书'], ['teacher', '老师'], ['water', '水'], ['friend', '朋友'],
  ['school', '学校'], ['bus', '公共汽车'], ['hospital', '医院'], ['money', '钱'], ['tea', '茶'],
];

// The older English vocabulary lesson (member `lesson` of the snapshot).
export function buildLegacyLesson() {
  return {
    catalogVersion: legacyCatalogVersion,
    unitCode: 'EN-U05',
    unitId: 'en-unit-05',
    wordCount: legacyWords.length,
    words: legacyWords.map(([english, chinese], index) => ({ id: `en05-${index + 1}`, position: index + 1, english, chinese })),
  };
}

// A launch snapshot whose envelope identity matches the lesson: a Chinese or
// retraining lesson goes into languageLesson, a legacy lesson into lesson.
export function launchSnapshotFor(lesson, extras = {}) {
  const base = {
    listeningSessionId: 'ls-00000001-course',
    assignmentId: 'asg-course-0001',
    speedMultiplier: 1,
    studentDisplayName: '阿依古丽',
    listeningEvidenceSupported: true,
  };
  if (lesson.schema === undefined && lesson.catalogVersion !== undefined) {
    return { ...base, courseId: 'en-vocabulary', courseVersionId: lesson.catalogVersion, unitId: lesson.unitId, lesson, ...extras };
  }
  return {
    ...base,
    courseId: lesson.courseId,
    courseVersionId: lesson.courseVersionId,
    unitId: lesson.unitId,
    wordCount: lesson.wordCount,
    languageLesson: lesson,
    ...extras,
  };
}

// Broken lessons, each named by the one message the booth refuses it with.
// Group breaks apply to a valid complete group, the others to a valid
// retraining lesson; each changes a fresh copy only.
const groupBreaks = {
  'unsupported lesson schema': (l) => { l.schema = 'chinese-language-lesson-v2'; },
  'target language must be Chinese': (l) => { l.targetLanguage = 'zh-CN'; },
  'unsupported explanation language': (l) => { l.explanationLanguage = 'kk'; },
  'invalid course identity': (l) => { l.courseVersionId = '20261025..v1'; },
  'unit identity missing': (l) => { l.unitId = 'CAZH01-U1'; },
  'source binding missing': (l) => { l.sourceDocumentSha256 = l.sourceDocumentSha256.toUpperCase(); },
  'complete group must contain 30 words': (l) => { l.words.pop(); },
  'word ID or order mismatch': (l) => { [l.words[3], l.words[4]] = [l.words[4], l.words[3]]; },
  'Chinese target text missing': (l) => { l.words[2].targetText = l.words[2].pronunciation.text; },
  'pinyin missing': (l) => { l.words[4].pronunciation.system = 'zhuyin'; },
  'meaning or part of speech missing': (l) => { delete l.words[5].partOfSpeech; },
  'cross-language meaning rejected': (l) => { l.words[6].meaning.language = l.explanationLanguage === 'ky-Cyrl' ? 'kk-Cyrl' : 'ky-Cyrl'; },
  'English DTO masquerading rejected': (l) => { l.words[0].english = 'I'; },
  'audio must be explicit': (l) => { delete l.words[7].audio; },
};

const retrainingBreaks = {
  'invalid private lesson': (l) => { l.unitId = 'FX-short'; },
  'invalid private lesson date': (l) => { l.retraining.sourceDay = '2026-02-29'; },
  'missing source lessons': (l) => { l.sourceLessons = []; },
  'source must be a complete original group': (l) => { l.sourceLessons[0].schema = 'chinese-retraining-lesson-v1'; },
  'mixed source identity': (l) => { l.courseVersionId = `${l.courseVersionId}-rev`; },
  'duplicate source group': (l) => { l.sourceLessons.push(structuredClone(l.sourceLessons[0])); },
  'invalid private word count': (l) => { l.wordCount += 1; },
  'private word order mismatch': (l) => { l.words[1].position = 1; },
  'invalid private review evidence': (l) => { l.words[0].latestReview.reviewedAt = '2026-10-28T09:30:01.000Z'; },
  'missing private word origins': (l) => { l.words[0].sources = []; },
  'invalid private word origin': (l) => { l.words[0].sources[0].wordPosition += 1; },
  'private teaching content changed': (l) => { l.words[0].partOfSpeech += '.'; },
  'duplicate private word origin': (l) => { l.words[0].sources.push({ ...l.words[0].sources[0] }); },
  'audio identity mismatch': (l) => { l.words[0].audio.target.role = 'syllables'; syncSourceAudio(l, 0); },
  'audio source mismatch': (l) => { l.words[0].audio.target.sourceDocumentSha256 = '0'.repeat(64); syncSourceAudio(l, 0); },
  'audio language mismatch': (l) => { l.words[0].audio.target.language = 'zh-Hans'; syncSourceAudio(l, 0); },
  'audio voice locale mismatch': (l) => { l.words[0].audio.meaning.voiceLocale = l.explanationLanguage; syncSourceAudio(l, 0); },
  'audio content mismatch': (l) => { l.words[0].audio.meaning.expectedPinyin = ''; syncSourceAudio(l, 0); },
  'audio verification missing': (l) => { l.words[0].audio.target.durationSeconds = 0; syncSourceAudio(l, 0); },
  'unsafe or non-content-addressed audio path': (l) => { l.words[0].audio.target.path = l.words[0].audio.target.path.replace('.mp3', '.wav'); syncSourceAudio(l, 0); },
  'Mandarin syllable reading unreviewed': (l) => {
    Object.assign(l.words[0].audio.syllables, { syllablePronunciationReview: 'not_started', actualListening: 'not_started', staffReviewDeferral: 'none' });
    syncSourceAudio(l, 0);
  },
  'unused source lesson': (l) => { l.words = l.words.filter((w) => w.sources[0].unitId === l.sourceLessons[0].unitId); reposition(l); },
};

// After changing a word's audio, the source word must carry the same audio,
// or the teaching-content rule would refuse first.
export function syncSourceAudio(lesson, index) {
  const word = lesson.words[index];
  for (const source of lesson.sourceLessons) {
    const sourceWord = source.words.find((w) => w.id === word.id);
    if (sourceWord) sourceWord.audio = structuredClone(word.audio);
  }
}

function reposition(lesson) {
  lesson.words.forEach((word, index) => { word.position = index + 1; });
  lesson.wordCount = lesson.words.length;
}

export const brokenLessonMessages = [...Object.keys(groupBreaks), ...Object.keys(retrainingBreaks)];

export function breakLesson(message, { group, retraining }) {
  if (groupBreaks[message]) {
    const lesson = structuredClone(group);
    groupBreaks[message](lesson);
    return lesson;
  }
  if (retrainingBreaks[message]) {
    const lesson = structuredClone(retraining);
    retrainingBreaks[message](lesson);
    return lesson;
  }
  throw new Error(`no broken lesson for "${message}"`);
}

// The simulator's lesson source for one edition: clips of the given units
// are made ready first, so every builder below is synchronous.
export async function createCourseLessonSource({
  edition: editionKey = 'kk', units = ['CAZH01-U01', 'CAZH01-U02'], manifest = loadCourseManifest(), audio,
  syllableReview,
} = {}) {
  const edition = manifest.edition(editionKey);
  const courseAudio = audio ?? createCourseAudio(manifest);
  const review = syllableReview ?? (deferrableEditions.has(edition.key) ? 'deferred' : 'completed');
  await courseAudio.prepare(units.flatMap((unitId) => manifest.unit(unitId).words), edition.explanationLanguage);

  const clipFiles = new Map();
  const clipFile = (role, word, language) => {
    const file = courseAudio.clipFile(role, word, language);
    clipFiles.set(`/course-audio/${edition.courseVersionId}/${file.sha256}.mp3`, file.bytes);
    return file;
  };
  const chineseLesson = (unitId = units[0]) => buildChineseLesson({ manifest, edition, unitId, clipFile, syllableReview: review });
  // Registers every prepared clip file for serving.
  for (const unitId of units) chineseLesson(unitId);

  const retrainingLesson = () => {
    const [firstUnit, secondUnit = firstUnit] = units;
    const picks = [[firstUnit, 1, 3], [firstUnit, 3], [firstUnit, 16, 1], [firstUnit, 27]];
    if (secondUnit !== firstUnit) picks.push([secondUnit, 1], [secondUnit, 3, 3], [secondUnit, 13], [secondUnit, 22, 1]);
    const sources = [...new Set([firstUnit, secondUnit])].map((unitId) => chineseLesson(unitId));
    return buildRetrainingLesson({ sourceLessons: sources, picks });
  };

  return {
    name: `course ${edition.courseVersionId}`,
    manifest,
    edition,
    units,
    secondUnitId: units[1] ?? units[0],
    chineseLesson,
    chineseLessonWithoutAudio: (unitId = units[0]) => buildChineseLesson({ manifest, edition, unitId, clipFile: null }),
    retrainingLesson,
    legacyLesson: buildLegacyLesson,
    clipFiles,
    brokenLessonMessages,
    brokenLesson: (message) => breakLesson(message, { group: chineseLesson(), retraining: retrainingLesson() }),
  };
}
