import { test } from 'node:test';
import assert from 'node:assert/strict';
import { validateLanguageLesson, validateRetrainingLesson } from '../../../web/lessons/index.js';
import { validRetraining, validGroup, outcome, mutated, syncSourceAudio } from './lesson-fixtures.mjs';

const check = (change) => outcome(validateLanguageLesson, mutated(validRetraining, change));

test('a valid retraining lesson is returned as the very same value, through either entry', () => {
  const lesson = validRetraining();
  assert.equal(validateLanguageLesson(lesson), lesson);
  assert.equal(validateRetrainingLesson(lesson), lesson);
});

test('lesson, block, sources and word count rules', () => {
  const cases = [
    ['unit id with seven characters after FX-', (l) => { l.unitId = 'FX-ABCDEFG'; }, 'invalid private lesson'],
    ['unit id with eight characters after FX-', (l) => { l.unitId = 'FX-ABCDEFGH'; }, 'accepted'],
    ['unit id with 100 characters after FX-', (l) => { l.unitId = `FX-${'A'.repeat(100)}`; }, 'accepted'],
    ['unit id with 101 characters after FX-', (l) => { l.unitId = `FX-${'A'.repeat(101)}`; }, 'invalid private lesson'],
    ['unit id with a lower-case letter', (l) => { l.unitId = 'FX-20261028-tk-0001'; }, 'invalid private lesson'],
    ['unit name empty', (l) => { l.unitName = ''; }, 'invalid private lesson'],
    ['block missing', (l) => { delete l.retraining; }, 'invalid private lesson date'],
    ['block schema other', (l) => { l.retraining.schema = 'chinese-retraining-v2'; }, 'invalid private lesson date'],
    ['scope other', (l) => { l.retraining.scope = 'week'; }, 'invalid private lesson date'],
    ['scope history', (l) => { l.retraining.scope = 'history'; }, 'accepted'],
    ['source day 30 February', (l) => { l.retraining.sourceDay = '2026-02-30'; }, 'invalid private lesson date'],
    ['source day 29 February 1900', (l) => { l.retraining.sourceDay = '1900-02-29'; }, 'invalid private lesson date'],
    ['source day 29 February 2023', (l) => { l.retraining.sourceDay = '2023-02-29'; }, 'invalid private lesson date'],
    ['source day 29 February 2000', (l) => { l.retraining.sourceDay = '2000-02-29'; }, 'accepted'],
    ['source day 29 February 2024', (l) => { l.retraining.sourceDay = '2024-02-29'; }, 'accepted'],
    ['source day with a time part', (l) => { l.retraining.sourceDay = '2026-10-28T00:00'; }, 'invalid private lesson date'],
    ['created at only a date', (l) => { l.retraining.createdAt = '2026-10-28'; }, 'invalid private lesson date'],
    ['created at with an offset', (l) => { l.retraining.createdAt = '2026-10-28T14:30:00+05:00'; }, 'accepted'],
    ['no source lessons', (l) => { l.sourceLessons = []; }, 'missing source lessons'],
    ['11 source lessons', (l) => { l.sourceLessons = Array.from({ length: 11 }, (_, i) => validGroup({ unitId: `CAZH01-U${String(i + 1).padStart(2, '0')}` })); }, 'missing source lessons'],
    ['source lessons not an array', (l) => { l.sourceLessons = l.sourceLessons[0]; }, 'missing source lessons'],
    ['source of the retraining form', (l) => { l.sourceLessons[0] = validRetraining(); }, 'source must be a complete original group'],
    ['source that is null', (l) => { l.sourceLessons[1] = null; }, 'source must be a complete original group'],
    ['source of 29 words', (l) => { l.sourceLessons[0].words.pop(); }, 'complete group must contain 30 words'],
    ['source with a bad pinyin', (l) => { l.sourceLessons[1].words[5].pronunciation.text = ''; }, 'pinyin missing'],
    ['source in another explanation language', (l) => {
      const s = l.sourceLessons[1];
      s.explanationLanguage = 'kk-Cyrl';
      for (const w of s.words) w.meaning.language = 'kk-Cyrl';
    }, 'mixed source identity'],
    ['own course version differs from the sources', (l) => { l.courseVersionId = '20261025-v1-platform-v1-kk'; }, 'mixed source identity'],
    ['own source digest missing', (l) => { delete l.sourceDocumentSha256; }, 'mixed source identity'],
    ['same unit twice', (l) => { l.sourceLessons.push(validGroup({ unitId: 'CAZH01-U03' })); }, 'duplicate source group'],
    ['word count one higher', (l) => { l.wordCount += 1; }, 'invalid private word count'],
    ['word count as text', (l) => { l.wordCount = String(l.words.length); }, 'invalid private word count'],
    ['no words', (l) => { l.words = []; l.wordCount = 0; }, 'invalid private word count'],
    ['301 words', (l) => { l.words = Array.from({ length: 301 }, () => ({})); l.wordCount = 301; }, 'invalid private word count'],
  ];
  for (const [name, change, expected] of cases) assert.equal(check(change), expected, name);
});

test('word, review and origin rules', () => {
  const cases = [
    ['two words with the same id', (l) => { l.words[1].id = l.words[0].id; }, 'private word order mismatch'],
    ['position counted from 0', (l) => { l.words[0].position = 0; }, 'private word order mismatch'],
    ['word that is an array', (l) => { l.words[0] = []; }, 'private word order mismatch'],
    ['english member on a word', (l) => { l.words[0].english = 'two'; }, 'English DTO masquerading rejected'],
    ['review one second after creation', (l) => { l.words[0].latestReview.reviewedAt = '2026-10-28T09:30:01Z'; }, 'invalid private review evidence'],
    ['review equal to creation, written with an offset', (l) => { l.words[0].latestReview.reviewedAt = '2026-10-28T14:30:00.000+05:00'; }, 'accepted'],
    ['review assignment of 161 code units', (l) => { l.words[0].latestReview.assignmentId = 'a'.repeat(161); }, 'invalid private review evidence'],
    ['review missing', (l) => { delete l.words[0].latestReview; }, 'invalid private review evidence'],
    ['no sources member', (l) => { delete l.words[0].sources; }, 'missing private word origins'],
    ['empty sources', (l) => { l.words[0].sources = []; }, 'missing private word origins'],
    ['3001 origins', (l) => {
      const o = l.words[0].sources[0];
      l.words[0].sources = Array.from({ length: 3001 }, (_, i) => ({ ...o, assignmentId: `asg-${i}` }));
    }, 'missing private word origins'],
    ['evidence after the review', (l) => { l.words[0].sources[0].evidenceAt = '2026-10-28T08:00:00.001Z'; }, 'invalid private word origin'],
    ['evidence equal to the review', (l) => { l.words[0].sources[0].evidenceAt = '2026-10-28T08:00:00Z'; }, 'accepted'],
    ['word position differs from the source word', (l) => { l.words[0].sources[0].wordPosition = 3; }, 'invalid private word origin'],
    ['word position as text', (l) => { l.words[0].sources[0].wordPosition = '2'; }, 'invalid private word origin'],
    ['origin naming a unit that lacks the word', (l) => { l.words[0].sources[0].unitId = 'CAZH01-U04'; }, 'invalid private word origin'],
    ['origin naming no source unit', (l) => { l.words[0].sources[0].unitId = 'CAZH01-U09'; }, 'invalid private word origin'],
    ['origin word id differs', (l) => { l.words[0].sources[0].wordId = 'CAZH01-U03-W03'; }, 'invalid private word origin'],
    ['origin course differs', (l) => { l.words[0].sources[0].courseId = 'other'; }, 'invalid private word origin'],
    ['origin that is null', (l) => { l.words[0].sources[0] = null; }, 'invalid private word origin'],
    ['meaning with members in another order', (l) => { const m = l.words[0].meaning; l.words[0].meaning = { language: m.language, text: m.text }; }, 'accepted'],
    ['audio clips with members in another order', (l) => {
      const audio = l.words[1].audio;
      l.words[1].audio = Object.fromEntries(Object.entries(audio).reverse().map(([role, clip]) => [role, Object.fromEntries(Object.entries(clip).reverse())]));
    }, 'accepted'],
    ['a clip digit changed deep inside the audio', (l) => { l.words[1].audio.meaning.bytes += 1; }, 'private teaching content changed'],
    ['part of speech one character longer', (l) => { l.words[0].partOfSpeech += 's'; }, 'private teaching content changed'],
    ['audio lacking a member the source has', (l) => { l.sourceLessons[0].words[1].audio.extra = null; }, 'private teaching content changed'],
    ['pinyin changed', (l) => { l.words[2].pronunciation.text = 'wǔ'; }, 'private teaching content changed'],
    ['same assignment twice in one word', (l) => { l.words[0].sources[1].assignmentId = l.words[0].sources[0].assignmentId; }, 'duplicate private word origin'],
    ['same assignment in different words', (l) => { l.words[1].sources[0].assignmentId = l.words[0].sources[0].assignmentId; }, 'accepted'],
    ['word from a source word whose audio is null', (l) => {
      l.sourceLessons[1].words[0].audio = null;
      l.words[2].audio = null;
    }, 'audio identity mismatch'],
    ['unused source lesson', (l) => { l.sourceLessons.push(validGroup({ unitId: 'CAZH01-U05' })); }, 'unused source lesson'],
  ];
  for (const [name, change, expected] of cases) assert.equal(check(change), expected, name);
});

test('order: per origin the origin rule, then content, then duplicate; words one after the other', () => {
  const cases = [
    ['a bad second origin is found although the first is sound', (l) => { l.words[0].sources[1].evidenceAt = 'x'; }, 'invalid private word origin'],
    ['origin fault before content change in the same origin', (l) => { l.words[0].sources[0].wordPosition = 9; l.words[0].partOfSpeech = 'x'; }, 'invalid private word origin'],
    ['content change is found at the first origin, before a later duplicate', (l) => {
      l.words[0].partOfSpeech = 'x';
      l.words[0].sources[1].assignmentId = l.words[0].sources[0].assignmentId;
    }, 'private teaching content changed'],
    ['duplicate in origin 2 before an origin fault in origin 3', (l) => {
      const [a] = l.words[0].sources;
      l.words[0].sources = [a, { ...a }, { ...a, assignmentId: 'asg-x', wordPosition: 9 }];
    }, 'duplicate private word origin'],
    ['word 1 clip fault before word 2 order fault', (l) => {
      l.words[0].audio.target.decode = 'failed';
      syncSourceAudio(l, 0);
      l.words[1].position = 7;
    }, 'audio verification missing'],
    ['word 1 origin fault before word 2 review fault', (l) => { l.words[0].sources = []; l.words[1].latestReview = null; }, 'missing private word origins'],
    ['a word fault before an unused source lesson', (l) => {
      l.sourceLessons.push(validGroup({ unitId: 'CAZH01-U05' }));
      l.words[3].sources[0].wordPosition = 1;
    }, 'invalid private word origin'],
    ['a source fault before the word count', (l) => { l.sourceLessons[0].unitName = ''; l.wordCount = 99; }, 'unit identity missing'],
    ['missing syllables clip after the target clip passed', (l) => { delete l.words[0].audio.syllables; syncSourceAudio(l, 0); }, 'audio identity mismatch'],
    ['target clip before meaning clip', (l) => {
      l.words[0].audio.meaning.language = 'zh-CN';
      l.words[0].audio.target.path = 'x';
      syncSourceAudio(l, 0);
    }, 'unsafe or non-content-addressed audio path'],
  ];
  for (const [name, change, expected] of cases) assert.equal(check(change), expected, name);
});

// Words of a lesson whose origins run up to the budget: each word gets
// `count` origins from distinct assignments.
function withOrigins(counts, fifthWordChange) {
  const lesson = validRetraining();
  const source = lesson.sourceLessons[0];
  lesson.sourceLessons = [source];
  lesson.words = counts.map((count, index) => {
    const s = source.words[index];
    const { id, targetText, pronunciation, partOfSpeech, meaning, audio } = structuredClone(s);
    return {
      position: index + 1, id, targetText, pronunciation, partOfSpeech, meaning, audio,
      latestReview: { assignmentId: 'asg-review', reviewedAt: '2026-10-28T08:00:00Z' },
      sources: Array.from({ length: count }, (_, n) => ({
        unitId: source.unitId, assignmentId: `asg-${n}`, evidenceAt: '2026-10-27T08:00:00Z',
        wordId: id, wordPosition: s.position, courseId: source.courseId, courseVersionId: source.courseVersionId,
      })),
    };
  });
  lesson.wordCount = lesson.words.length;
  if (fifthWordChange) fifthWordChange(lesson);
  return lesson;
}

test('the origin budget is tested after a word\'s origins and clips', () => {
  assert.equal(outcome(validateLanguageLesson, withOrigins([2500, 2500, 2500, 2500])), 'accepted');
  assert.equal(outcome(validateLanguageLesson, withOrigins([2500, 2500, 2500, 2500, 1])), 'private origins exceed budget');
  assert.equal(outcome(validateLanguageLesson, withOrigins([2500, 2500, 2500, 2500, 1], (l) => {
    l.words[4].audio.meaning.bytes = 0;
    syncSourceAudio(l, 4);
  })), 'audio verification missing');
  assert.equal(outcome(validateLanguageLesson, withOrigins([3000, 3000, 3000, 1000, 1], (l) => {
    l.words[4].sources[0].evidenceAt = '2026-10-29T00:00Z';
  })), 'invalid private word origin');
  // One word may bring its 3000 origins before the total is tested.
  assert.equal(outcome(validateLanguageLesson, withOrigins([3000, 3000, 3000, 1001])), 'private origins exceed budget');
});
