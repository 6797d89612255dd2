import { test } from 'node:test';
import assert from 'node:assert/strict';
import { validateLanguageLesson } from '../../../web/lessons/index.js';
import { validGroup, outcome, mutated } from './lesson-fixtures.mjs';

const astral = '\u{2A6A5}'; // CJK Extension B ideograph

const check = (change) => outcome(validateLanguageLesson, mutated(validGroup, change));

test('a valid complete group is returned as the very same value', () => {
  for (const lesson of [validGroup(), validGroup({ withAudio: false })]) assert.equal(validateLanguageLesson(lesson), lesson);
});

test('one mutation per rule yields its message', () => {
  const cases = [
    ['schema missing', (l) => { delete l.schema; }, 'unsupported lesson schema'],
    ['schema of another version', (l) => { l.schema = 'chinese-language-lesson-v2'; }, 'unsupported lesson schema'],
    ['target language zh-CN', (l) => { l.targetLanguage = 'zh-CN'; }, 'target language must be Chinese'],
    ['explanation language as short key', (l) => { l.explanationLanguage = 'tk'; }, 'unsupported explanation language'],
    ['explanation language outside the table', (l) => { l.explanationLanguage = 'ru-Cyrl'; }, 'unsupported explanation language'],
    ['explanation language in other case', (l) => { l.explanationLanguage = 'TK-Latn'; }, 'unsupported explanation language'],
    ['course version with two full stops', (l) => { l.courseVersionId = 'v1..2'; }, 'invalid course identity'],
    ['course version beginning with a full stop', (l) => { l.courseVersionId = '.v1'; }, 'invalid course identity'],
    ['course version beginning with a hyphen', (l) => { l.courseVersionId = '-v1'; }, 'invalid course identity'],
    ['course version of 161 characters', (l) => { l.courseVersionId = 'a'.repeat(161); }, 'invalid course identity'],
    ['course version of 160 letters', (l) => { l.courseVersionId = 'a'.repeat(160); }, 'accepted'],
    ['course id missing', (l) => { delete l.courseId; }, 'invalid course identity'],
    ['unit id with one digit', (l) => { l.unitId = 'CAZH01-U3'; }, 'unit identity missing'],
    ['unit id with three digits', (l) => { l.unitId = 'CAZH01-U003'; }, 'unit identity missing'],
    ['unit id with a non-ASCII digit', (l) => { l.unitId = 'CAZH01-U0٣'; }, 'unit identity missing'],
    ['unit name with a leading blank', (l) => { l.unitName = ' 数字'; }, 'unit identity missing'],
    ['unit name of 201 code units', (l) => { l.unitName = '数'.repeat(201); }, 'unit identity missing'],
    ['unit name of 200 code units', (l) => { l.unitName = astral.repeat(100); }, 'accepted'],
    ['source digest in upper case', (l) => { l.sourceDocumentSha256 = l.sourceDocumentSha256.toUpperCase(); }, 'source binding missing'],
    ['word count as the text 30', (l) => { l.wordCount = '30'; }, 'complete group must contain 30 words'],
    ['29 words', (l) => { l.words.pop(); l.wordCount = 29; }, 'complete group must contain 30 words'],
    ['31 words with word count 30', (l) => { l.words.push(structuredClone(l.words[0])); }, 'complete group must contain 30 words'],
    ['word count 30.0 is the number 30', (l) => { l.wordCount = 30.0; }, 'accepted'],
    ['two words swapped', (l) => { [l.words[3], l.words[4]] = [l.words[4], l.words[3]]; }, 'word ID or order mismatch'],
    ['position as text', (l) => { l.words[0].position = '1'; }, 'word ID or order mismatch'],
    ['word id with one digit', (l) => { l.words[6].id = 'CAZH01-U03-W7'; }, 'word ID or order mismatch'],
    ['word that is null', (l) => { l.words[2] = null; }, 'word ID or order mismatch'],
    ['target text only in pinyin', (l) => { l.words[0].targetText = 'yī'; }, 'Chinese target text missing'],
    ['target text ending with an ideographic space', (l) => { l.words[0].targetText = '一\u3000'; }, 'Chinese target text missing'],
    ['target text only of ideographic punctuation', (l) => { l.words[0].targetText = '。'; }, 'Chinese target text missing'],
    ['target text of 100 astral ideographs', (l) => { l.words[0].targetText = astral.repeat(100); }, 'accepted'],
    ['target text of 101 astral ideographs', (l) => { l.words[0].targetText = astral.repeat(101); }, 'Chinese target text missing'],
    ['pronunciation system zhuyin', (l) => { l.words[0].pronunciation.system = 'zhuyin'; }, 'pinyin missing'],
    ['pronunciation system Pinyin', (l) => { l.words[0].pronunciation.system = 'Pinyin'; }, 'pinyin missing'],
    ['pinyin empty', (l) => { l.words[0].pronunciation.text = ''; }, 'pinyin missing'],
    ['pronunciation as text', (l) => { l.words[0].pronunciation = 'yī'; }, 'pinyin missing'],
    ['meaning text of 1025 code units', (l) => { l.words[0].meaning.text = 'a'.repeat(1025); }, 'meaning or part of speech missing'],
    ['meaning text with U+0007', (l) => { l.words[0].meaning.text = 'bir\u0007'; }, 'meaning or part of speech missing'],
    ['meaning text with a line feed inside', (l) => { l.words[0].meaning.text = 'bir\niki'; }, 'accepted'],
    ['part of speech of 101 code units', (l) => { l.words[0].partOfSpeech = 'n'.repeat(101); }, 'meaning or part of speech missing'],
    ['meaning as array', (l) => { l.words[0].meaning = ['bir']; }, 'meaning or part of speech missing'],
    ['meaning in another language', (l) => { l.words[0].meaning.language = 'ky-Cyrl'; }, 'cross-language meaning rejected'],
    ['meaning without language', (l) => { delete l.words[0].meaning.language; }, 'cross-language meaning rejected'],
    ['english member null', (l) => { l.words[0].english = null; }, 'English DTO masquerading rejected'],
    ['chinese member', (l) => { l.words[9].chinese = '十'; }, 'English DTO masquerading rejected'],
    ['phonetic member', (l) => { l.words[29].phonetic = 'shùzì'; }, 'English DTO masquerading rejected'],
    ['audio missing', (l) => { delete l.words[0].audio; }, 'audio must be explicit'],
    ['audio as an empty array', (l) => { l.words[0].audio = []; }, 'audio must be explicit'],
    ['audio as text', (l) => { l.words[0].audio = 'none'; }, 'audio must be explicit'],
    ['audio null', (l) => { l.words[0].audio = null; }, 'accepted'],
    ['audio an empty object', (l) => { l.words[0].audio = {}; }, 'accepted'],
    ['unit code and other members ride along', (l) => { delete l.unitCode; l.extra = { any: [1] }; l.words[0].note = 'x'; }, 'accepted'],
  ];
  for (const [name, change, expected] of cases) assert.equal(check(change), expected, name);
});

test('values that are no lesson object fail at the schema rule', () => {
  for (const value of [null, undefined, 'chinese-language-lesson-v1', 30, [], [validGroup()], {}, true]) {
    assert.equal(outcome(validateLanguageLesson, value), 'unsupported lesson schema', String(value));
  }
});

test('the first failing rule wins, lesson rules before word rules', () => {
  const cases = [
    ['schema and language', (l) => { l.schema = 'x'; l.targetLanguage = 'x'; }, 'unsupported lesson schema'],
    ['course identity and unit', (l) => { l.courseId = '..'; l.unitId = 'x'; }, 'invalid course identity'],
    ['source binding and word count', (l) => { l.sourceDocumentSha256 = 'x'; l.wordCount = 29; }, 'source binding missing'],
    ['word count and a word fault', (l) => { l.wordCount = 31; l.words[0].id = 'x'; }, 'complete group must contain 30 words'],
    ['within a word: order before everything', (l) => { l.words[0].position = 2; l.words[0].english = 'one'; }, 'word ID or order mismatch'],
    ['within a word: meaning before the English shape', (l) => { l.words[0].meaning.language = 'kk-Cyrl'; l.words[0].english = 'one'; }, 'cross-language meaning rejected'],
    ['within a word: English shape before audio', (l) => { l.words[0].english = 'one'; delete l.words[0].audio; }, 'English DTO masquerading rejected'],
    ['word 1 bad pinyin, word 2 bad id', (l) => { l.words[0].pronunciation.system = 'x'; l.words[1].id = 'x'; }, 'pinyin missing'],
    ['word 1 no audio, word 2 bad target text', (l) => { delete l.words[0].audio; l.words[1].targetText = 'x'; }, 'audio must be explicit'],
  ];
  for (const [name, change, expected] of cases) assert.equal(check(change), expected, name);
});

test('a retraining schema is never refused as an unsupported schema', () => {
  const lesson = { schema: 'chinese-retraining-lesson-v1' };
  assert.equal(outcome(validateLanguageLesson, lesson), 'invalid private lesson');
});
