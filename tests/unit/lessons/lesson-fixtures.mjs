// Valid lessons built in code for the lesson-check tests: small, readable,
// independent of the course manifest. Every call returns a fresh value.
import { createHash } from 'node:crypto';

const sha = (text) => createHash('sha256').update(text).digest('hex');

export const course = {
  courseId: 'central-asia-practical-chinese-01-tk',
  courseVersionId: '20261025-v1-platform-v1-tk',
  explanationLanguage: 'tk-Latn',
  sourceDocumentSha256: sha('fixture course document'),
};

// 30 words of a unit: [Chinese, pinyin, part of speech, Turkmen meaning].
const wordRows = [
  ['一', 'yī', 'numeral', 'bir'], ['二', 'èr', 'numeral', 'iki'], ['三', 'sān', 'numeral', 'üç'],
  ['四', 'sì', 'numeral', 'dört'], ['五', 'wǔ', 'numeral', 'bäş'], ['六', 'liù', 'numeral', 'alty'],
  ['七', 'qī', 'numeral', 'ýedi'], ['八', 'bā', 'numeral', 'sekiz'], ['九', 'jiǔ', 'numeral', 'dokuz'],
  ['十', 'shí', 'numeral', 'on'], ['零', 'líng', 'numeral', 'nol'], ['百', 'bǎi', 'numeral', 'ýüz'],
  ['千', 'qiān', 'numeral', 'müň'], ['万', 'wàn', 'numeral', 'on müň'], ['两', 'liǎng', 'numeral', 'iki'],
  ['几', 'jǐ', 'pronoun', 'näçe'], ['多少', 'duōshao', 'pronoun', 'näçe'], ['个', 'gè', 'measure word', 'sany'],
  ['号码', 'hàomǎ', 'noun', 'nomer'], ['电话', 'diànhuà', 'noun', 'telefon'], ['手机', 'shǒujī', 'noun', 'ykjam telefon'],
  ['岁', 'suì', 'measure word', 'ýaş'], ['第一', 'dì-yī', 'numeral', 'birinji'], ['半', 'bàn', 'numeral', 'ýarym'],
  ['每', 'měi', 'pronoun', 'her'], ['都', 'dōu', 'adverb', 'hemmesi'], ['也', 'yě', 'adverb', 'hem'],
  ['多', 'duō', 'adjective', 'köp'], ['少', 'shǎo', 'adjective', 'az'], ['数字', 'shùzì', 'noun', 'san'],
];

export function wordId(unitId, position) {
  return `${unitId}-W${String(position).padStart(2, '0')}`;
}

export function clipFor(word, role, lesson = course) {
  const language = role === 'meaning' ? lesson.explanationLanguage : 'zh-CN';
  const digest = sha(`${lesson.courseVersionId}/${word.id}/${role}`);
  const clip = {
    courseId: lesson.courseId,
    courseVersionId: lesson.courseVersionId,
    wordId: word.id,
    role,
    sourceDocumentSha256: lesson.sourceDocumentSha256,
    language,
    voiceLocale: { 'zh-CN': 'zh-CN', 'tk-Latn': 'tk-TM', 'kk-Cyrl': 'kk-KZ' }[language],
    expectedText: role === 'meaning' ? word.meaning.text : word.targetText,
    expectedPinyin: word.pronunciation.text,
    sha256: digest,
    bytes: 4000 + word.position,
    durationSeconds: 1.25,
    decode: 'completed',
    path: `/course-audio/${lesson.courseVersionId}/${digest}.mp3`,
  };
  if (role === 'syllables') clip.syllablePronunciationReview = 'completed';
  return clip;
}

export function validGroup({ unitId = 'CAZH01-U03', withAudio = true } = {}) {
  const lesson = {
    schema: 'chinese-language-lesson-v1',
    targetLanguage: 'zh-Hans',
    explanationLanguage: course.explanationLanguage,
    courseId: course.courseId,
    courseVersionId: course.courseVersionId,
    unitId,
    unitCode: unitId.slice(-3),
    unitName: '数字',
    sourceDocumentSha256: course.sourceDocumentSha256,
    wordCount: 30,
    words: [],
  };
  lesson.words = wordRows.map(([targetText, pinyin, partOfSpeech, meaning], index) => {
    const word = {
      id: wordId(unitId, index + 1),
      position: index + 1,
      targetText,
      pronunciation: { system: 'pinyin', text: pinyin },
      partOfSpeech,
      meaning: { text: meaning, language: course.explanationLanguage },
      audio: null,
    };
    if (withAudio) word.audio = { target: clipFor(word, 'target'), syllables: clipFor(word, 'syllables'), meaning: clipFor(word, 'meaning') };
    return word;
  });
  return lesson;
}

// A retraining lesson of four words from two source units; word 1 has two
// origins, the others one.
export function validRetraining() {
  const sources = [validGroup({ unitId: 'CAZH01-U03' }), validGroup({ unitId: 'CAZH01-U04' })];
  const picks = [['CAZH01-U03', 2, 2], ['CAZH01-U03', 17, 1], ['CAZH01-U04', 1, 1], ['CAZH01-U04', 30, 1]];
  const words = picks.map(([unitId, position, originCount], index) => {
    const source = sources.find((s) => s.unitId === unitId).words[position - 1];
    const { id, targetText, pronunciation, partOfSpeech, meaning, audio } = structuredClone(source);
    return {
      position: index + 1,
      id, targetText, pronunciation, partOfSpeech, meaning, audio,
      latestReview: { assignmentId: `asg-review-${index + 1}`, reviewedAt: '2026-10-28T08:00:00Z' },
      sources: Array.from({ length: originCount }, (_, n) => ({
        unitId, assignmentId: `asg-exam-${n + 1}`, evidenceAt: '2026-10-27T15:00:00+05:00',
        wordId: id, wordPosition: position, courseId: course.courseId, courseVersionId: course.courseVersionId,
      })),
    };
  });
  return {
    schema: 'chinese-retraining-lesson-v1',
    unitId: 'FX-20261028-TK-0001',
    unitCode: '复训',
    unitName: '今日错词复训',
    retraining: { schema: 'chinese-retraining-v1', scope: 'today', sourceDay: '2026-10-28', createdAt: '2026-10-28T09:30:00.000Z' },
    sourceLessons: sources,
    courseId: course.courseId,
    courseVersionId: course.courseVersionId,
    targetLanguage: 'zh-Hans',
    explanationLanguage: course.explanationLanguage,
    sourceDocumentSha256: course.sourceDocumentSha256,
    wordCount: words.length,
    words,
  };
}

// Gives the source word of retraining word `index` the same audio as the
// word, so a clip change is judged by the clip check, not the content rule.
export function syncSourceAudio(lesson, index) {
  const word = lesson.words[index];
  for (const source of lesson.sourceLessons) {
    const sourceWord = source.words.find((w) => w.id === word.id);
    if (sourceWord) sourceWord.audio = structuredClone(word.audio);
  }
}

// Runs a check; gives the refusal message, or 'accepted' when it returned
// its very input. Anything else (another return value, another exception)
// fails the test through the thrown error.
export function outcome(check, value, ...rest) {
  let result;
  try {
    result = check(value, ...rest);
  } catch (error) {
    if (error?.name === 'LessonRefusal' && typeof error.message === 'string') return error.message;
    throw error;
  }
  if (result !== value && result !== undefined) throw new Error('check returned another value than its input');
  return 'accepted';
}

export function mutated(build, change) {
  const value = build();
  change(value);
  return value;
}
