// Builds the simulator's own lessons in the shapes the booth checks: complete
// Chinese groups with their audio clips, retraining lessons drawn from them,
// and the older English (legacy) lesson.
import { createHash } from 'node:crypto';
import { legacyEnglishWords, units } from './vocabulary-kk.mjs';

export const course = {
  courseId: 'central-asia-practical-chinese-01-kk',
  courseVersionId: '20261025-v1-platform-v1-kk',
  targetLanguage: 'zh-Hans',
  explanationLanguage: 'kk-Cyrl',
  sourceDocumentSha256: createHash('sha256').update('tavix-simulator course source: CAZH01 kk').digest('hex'),
};

const voiceLocale = { 'zh-CN': 'zh-CN', 'kk-Cyrl': 'kk-KZ' };

function clip({ word, role, file }) {
  const language = role === 'meaning' ? course.explanationLanguage : 'zh-CN';
  return {
    courseId: course.courseId,
    courseVersionId: course.courseVersionId,
    wordId: word.id,
    role,
    sourceDocumentSha256: course.sourceDocumentSha256,
    language,
    voiceLocale: voiceLocale[language],
    expectedText: role === 'meaning' ? word.meaning.text : word.targetText,
    expectedPinyin: word.pronunciation.text,
    sha256: file.sha256,
    bytes: file.bytes.length,
    durationSeconds: file.durationSeconds,
    decode: 'completed',
    path: `/course-audio/${course.courseVersionId}/${file.sha256}.mp3`,
    ...(role === 'syllables' ? { syllablePronunciationReview: 'completed' } : {}),
  };
}

// clips: { target, syllables, meaning } files from clip-files.mjs, or null
// for words without audio.
export function buildChineseLesson(unitId, { clips = null } = {}) {
  const unit = units[unitId];
  if (!unit) throw new Error(`no unit ${unitId}`);
  const words = unit.words.map(([targetText, pinyin, partOfSpeech, meaning], index) => {
    const position = index + 1;
    const word = {
      id: `${unitId}-W${String(position).padStart(2, '0')}`,
      position,
      targetText,
      pronunciation: { system: 'pinyin', text: pinyin },
      partOfSpeech,
      meaning: { text: meaning, language: course.explanationLanguage },
      audio: null,
    };
    if (clips) {
      word.audio = Object.fromEntries(['target', 'syllables', 'meaning'].map((role) => [role, clip({ word, role, file: clips[role] })]));
    }
    return word;
  });
  return {
    schema: 'chinese-language-lesson-v1',
    targetLanguage: course.targetLanguage,
    explanationLanguage: course.explanationLanguage,
    courseId: course.courseId,
    courseVersionId: course.courseVersionId,
    unitId,
    unitCode: unit.unitCode,
    unitName: unit.unitName,
    sourceDocumentSha256: course.sourceDocumentSha256,
    wordCount: words.length,
    words,
  };
}

// picks: [[unitId, position], ...] of words the student keeps missing.
export function buildRetrainingLesson(sourceLessons, picks, { createdAt = '2026-10-28T09:30:00.000Z', sourceDay = '2026-10-28' } = {}) {
  const byUnit = new Map(sourceLessons.map((lesson) => [lesson.unitId, lesson]));
  const words = picks.map(([unitId, position], index) => {
    const source = byUnit.get(unitId).words[position - 1];
    const { id, targetText, pronunciation, partOfSpeech, meaning, audio } = structuredClone(source);
    return {
      position: index + 1,
      id, targetText, pronunciation, partOfSpeech, meaning, audio,
      latestReview: { assignmentId: `asg-review-${unitId}`, reviewedAt: '2026-10-28T08:00:00.000Z' },
      sources: [{
        unitId, assignmentId: `asg-exam-${unitId}`, evidenceAt: '2026-10-27T15:00:00.000Z',
        wordId: id, wordPosition: position, courseId: course.courseId, courseVersionId: course.courseVersionId,
      }],
    };
  });
  return {
    schema: 'chinese-retraining-lesson-v1',
    unitId: 'FX-20261028-SIM-0001',
    unitCode: '专项复训',
    unitName: '今日错词复训',
    retraining: { schema: 'chinese-retraining-v1', scope: 'today', sourceDay, createdAt },
    sourceLessons,
    courseId: course.courseId,
    courseVersionId: course.courseVersionId,
    targetLanguage: course.targetLanguage,
    explanationLanguage: course.explanationLanguage,
    sourceDocumentSha256: course.sourceDocumentSha256,
    wordCount: words.length,
    words,
  };
}

export const legacyCatalogVersion = 'en-vocabulary-2025-v3';

export function buildLegacyLesson() {
  return {
    catalogVersion: legacyCatalogVersion,
    unitCode: 'EN-U05',
    unitId: 'en-unit-05',
    wordCount: legacyEnglishWords.length,
    words: legacyEnglishWords.map(([english, chinese], index) => ({
      id: `en05-${index + 1}`, position: index + 1, english, chinese,
    })),
  };
}
