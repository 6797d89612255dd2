// Valid lessons for the lesson-check tests, built by the course's lesson
// builders from a small course in code: one unit of 30 numerals in the
// Turkmen edition, independent of the course document, with clip records
// that name no real file. Every call returns a fresh value.
import { createHash } from 'node:crypto';
import { buildChineseLesson, buildRetrainingLesson } from '../../../course/lesson-builders.mjs';
import { createSmallCourse } from '../../../course/small-course.mjs';

export { syncSourceAudio } from '../../../course/lesson-builders.mjs';

const edition = {
  key: 'tk',
  explanationLanguage: 'tk-Latn',
  courseId: 'central-asia-practical-chinese-01-tk',
  courseVersionId: '20261025-v1-platform-v1-tk',
};

// 30 words of a unit: [Chinese, pinyin, part of speech, Turkmen meaning].
const numerals = [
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

// Eleven units CAZH01-U01 … U11, each of the same numerals: as many groups as
// a retraining lesson may draw from, and one more.
const manifest = createSmallCourse({
  edition,
  sourceDocument: 'fixture course document',
  units: Array.from({ length: 11 }, (_, i) => {
    const unitCode = `U${String(i + 1).padStart(2, '0')}`;
    return { unitId: `CAZH01-${unitCode}`, unitCode, unitName: '数字', words: numerals };
  }),
});

const sha = (text) => createHash('sha256').update(text).digest('hex');

// A clip record for each role of each word, content-addressed by a digest of
// its name; no file stands behind it.
const clipFile = (role, word) => ({
  sha256: sha(`${edition.courseVersionId}/${word.id}/${role}`),
  size: 4000 + word.position,
  durationSeconds: 1.25,
});

export function validGroup({ unitId = 'CAZH01-U03', withAudio = true } = {}) {
  return buildChineseLesson({ manifest, edition, unitId, clipFile: withAudio ? clipFile : null });
}

// A retraining lesson of four words from two source units; word 1 has two
// origins, the others one. The origins' evidence times are written with an
// offset, as a cloud may write them.
export function validRetraining() {
  const lesson = buildRetrainingLesson({
    sourceLessons: [validGroup({ unitId: 'CAZH01-U03' }), validGroup({ unitId: 'CAZH01-U04' })],
    picks: [['CAZH01-U03', 2, 2], ['CAZH01-U03', 17, 1], ['CAZH01-U04', 1, 1], ['CAZH01-U04', 30, 1]],
    unitId: 'FX-20261028-TK-0001',
    reviewedAt: '2026-10-28T08:00:00Z',
  });
  for (const word of lesson.words) {
    for (const origin of word.sources) origin.evidenceAt = '2026-10-27T15:00:00+05:00';
  }
  return lesson;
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
