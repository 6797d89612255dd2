import { test } from 'node:test';
import assert from 'node:assert/strict';
import { chineseLaunchLesson, selectedLaunchLesson, launchMayStart } from '../../../web/lessons/index.js';
import { validGroup, validRetraining } from './lesson-fixtures.mjs';

function envelopeFor(lesson, extras = {}) {
  return {
    listeningSessionId: 'ls-12345678', assignmentId: 'asg-1', speedMultiplier: 1, listeningEvidenceSupported: true,
    courseId: lesson.courseId, courseVersionId: lesson.courseVersionId, unitId: lesson.unitId,
    languageLesson: lesson, ...extras,
  };
}

const legacyLesson = () => ({
  catalogVersion: 'en-2025-v3', wordCount: 3,
  words: [
    { id: 'a', position: 1, english: 'apple', chinese: '苹果' },
    { id: 'b', position: 2, english: 'book', chinese: '书' },
    { id: 'c', position: 3, english: 'tea', chinese: '茶' },
  ],
});
const legacyEnvelope = (change = () => {}, extras = {}) => {
  const lesson = legacyLesson();
  change(lesson);
  return { courseId: 'en', courseVersionId: 'en-2025-v3', unitId: 'u', lesson, ...extras };
};

// Runs the three operations: [chineseLaunchLesson, selectedLaunchLesson, launchMayStart].
function all(snapshot) {
  const describe = (op) => {
    try {
      const r = op(snapshot);
      if (r === null) return 'none';
      if (r === snapshot?.languageLesson) return 'languageLesson';
      if (r === snapshot?.lesson) return 'lesson';
      return 'other';
    } catch (error) {
      assert.equal(error.name, 'LessonRefusal');
      return error.message;
    }
  };
  return [describe(chineseLaunchLesson), describe(selectedLaunchLesson), launchMayStart(snapshot)];
}

test('snapshot cases: which lesson, which message, may it start', () => {
  const group = validGroup();
  const mismatch = 'Chinese launch snapshot identity mismatch';
  const cases = [
    ['neither member set', { courseVersionId: 'x' }, ['none', 'none', false]],
    ['no snapshot', null, ['none', 'none', false]],
    ['snapshot that is text', 'launch', ['none', 'none', false]],
    ['valid group without word count', envelopeFor(group), ['languageLesson', 'languageLesson', true]],
    ['valid group, word count 30', envelopeFor(group, { wordCount: 30 }), ['languageLesson', 'languageLesson', true]],
    ['word count null', envelopeFor(group, { wordCount: null }), [mismatch, mismatch, false]],
    ['word count 29', envelopeFor(group, { wordCount: 29 }), [mismatch, mismatch, false]],
    ['word count the text 30', envelopeFor(group, { wordCount: '30' }), [mismatch, mismatch, false]],
    ['legacy lesson null beside it', envelopeFor(group, { lesson: null }), ['languageLesson', 'languageLesson', true]],
    ['legacy lesson false beside it', envelopeFor(group, { lesson: false }), ['languageLesson', 'languageLesson', true]],
    ['empty object as legacy lesson beside it', envelopeFor(group, { lesson: {} }), [mismatch, mismatch, false]],
    ['valid legacy lesson beside it', envelopeFor(group, { lesson: legacyLesson() }), [mismatch, mismatch, false]],
    ['envelope names another unit', envelopeFor(group, { unitId: 'CAZH01-U04' }), [mismatch, mismatch, false]],
    ['envelope lacks the course id', envelopeFor(group, { courseId: undefined }), [mismatch, mismatch, false]],
    ['envelope course version differs', envelopeFor(group, { courseVersionId: 'v2' }), [mismatch, mismatch, false]],
    ['languageLesson an empty object', { ...legacyEnvelope(), languageLesson: {} }, ['unsupported lesson schema', 'unsupported lesson schema', false]],
    ['languageLesson an empty array', { ...legacyEnvelope(), languageLesson: [] }, ['unsupported lesson schema', 'unsupported lesson schema', false]],
    ['languageLesson the text "0"', { ...legacyEnvelope(), languageLesson: '0' }, ['unsupported lesson schema', 'unsupported lesson schema', false]],
    ['languageLesson false: legacy decides', { ...legacyEnvelope(), languageLesson: false }, ['none', 'lesson', true]],
    ['languageLesson 0: legacy decides', { ...legacyEnvelope(), languageLesson: 0 }, ['none', 'lesson', true]],
    ['languageLesson empty text: legacy decides', { ...legacyEnvelope(), languageLesson: '' }, ['none', 'lesson', true]],
    ['languageLesson null: legacy decides', { ...legacyEnvelope(), languageLesson: null }, ['none', 'lesson', true]],
    ['failing Chinese lesson', envelopeFor({ ...group, targetLanguage: 'en' }), ['target language must be Chinese', 'target language must be Chinese', false]],
  ];
  for (const [name, snapshot, expected] of cases) {
    if (snapshot && typeof snapshot === 'object') for (const k of Object.keys(snapshot)) if (snapshot[k] === undefined) delete snapshot[k];
    assert.deepEqual(all(snapshot), expected, name);
  }
});

test('a valid retraining lesson with its FX- unit id and word count may start', () => {
  const lesson = validRetraining();
  const snapshot = envelopeFor(lesson, { wordCount: lesson.wordCount });
  assert.equal(chineseLaunchLesson(snapshot), lesson);
  assert.equal(selectedLaunchLesson(snapshot), lesson);
  assert.equal(launchMayStart(snapshot), true);
  assert.equal(launchMayStart(envelopeFor(lesson, { wordCount: 30 })), false);
});

test('legacy lessons: the yes/no test', () => {
  const cases = [
    ['three proper words', () => {}, true],
    ['word count 0', (l) => { l.wordCount = 0; l.words = []; }, false],
    ['word count as text', (l) => { l.wordCount = '3'; }, false],
    ['one word fewer than the count', (l) => { l.words.pop(); }, false],
    ['two words with the same id', (l) => { l.words[1].id = 'a'; }, false],
    ['ids the text 1 and the number 1 are distinct', (l) => { l.words[0].id = '1'; l.words[1].id = 1; }, true],
    ['two words without id', (l) => { delete l.words[0].id; delete l.words[1].id; }, false],
    ['one word without id', (l) => { delete l.words[0].id; }, true],
    ['object ids of equal content, members in another order', (l) => { l.words[0].id = { n: 1, k: 'a' }; l.words[1].id = { k: 'a', n: 1 }; }, false],
    ['object ids of different content are distinct', (l) => { l.words[0].id = { n: 1 }; l.words[1].id = { n: 2 }; l.words[2].id = [1]; }, true],
    ['positions counted from 0', (l) => { l.words.forEach((w, i) => { w.position = i; }); }, false],
    ['english the empty text', (l) => { l.words[2].english = ''; }, false],
    ['chinese 0', (l) => { l.words[2].chinese = 0; }, false],
    ['english any set value', (l) => { l.words[2].english = ['apple']; }, true],
    ['a null word', (l) => { l.words[1] = null; }, false],
    ['words not an array', (l) => { l.words = { length: 3 }; }, false],
    ['another catalog version', (l) => { l.catalogVersion = 'en-2025-v4'; }, false],
    ['no unit code or unit id needed', (l) => { delete l.unitCode; delete l.unitId; }, true],
  ];
  for (const [name, change, expected] of cases) assert.equal(launchMayStart(legacyEnvelope(change)), expected, name);
  // The envelope's unit id and word count are never compared with a legacy lesson.
  assert.equal(launchMayStart(legacyEnvelope(() => {}, { unitId: 'other', wordCount: 99 })), true);
  assert.equal(launchMayStart({ courseVersionId: 'x', lesson: [] }), false);
  assert.equal(launchMayStart({ courseVersionId: 'x', lesson: 'lesson' }), false);
});

test('selectedLaunchLesson hands a legacy lesson on unchecked', () => {
  const broken = { wordCount: -1 };
  assert.equal(selectedLaunchLesson({ lesson: broken }), broken);
  assert.equal(selectedLaunchLesson({ lesson: null }), null);
});
