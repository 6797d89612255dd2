import { test } from 'node:test';
import assert from 'node:assert/strict';
import { validateLessonAudioClip, audioRoles, voiceLocalesByLanguage } from '../../../web/lessons/index.js';
import { validGroup, outcome } from './lesson-fixtures.mjs';

function clipCase(role, change) {
  const lesson = validGroup();
  const word = lesson.words[4];
  const clip = structuredClone(word.audio[role]);
  change(clip, lesson, word);
  return outcome(validateLessonAudioClip, clip, lesson, word, role);
}

test('tables: roles in order, one voice locale per clip language', () => {
  assert.deepEqual([...audioRoles], ['target', 'syllables', 'meaning']);
  assert.deepEqual(Object.entries(voiceLocalesByLanguage).map(([k, v]) => [k, [...v]]), [
    ['kk-Cyrl', ['kk-KZ']], ['ky-Cyrl', ['ky-KG']], ['uz-Latn', ['uz-UZ']], ['tg-Cyrl', ['tg-TJ']], ['tk-Latn', ['tk-TM']], ['zh-CN', ['zh-CN']],
  ]);
  assert.ok(Object.isFrozen(voiceLocalesByLanguage) && Object.isFrozen(audioRoles));
});

test('valid clips of all three roles pass', () => {
  for (const role of audioRoles) assert.equal(clipCase(role, () => {}), 'accepted', role);
});

test('one mutation per clip rule yields its message', () => {
  const cases = [
    ['target', 'clip missing', (c, l, w) => { w.audio = {}; }, 'audio identity mismatch'],
    ['target', 'clip as an array', () => {}, 'audio identity mismatch', []],
    ['target', 'role syllables under target', (c) => { c.role = 'syllables'; }, 'audio identity mismatch'],
    ['target', 'another course version', (c) => { c.courseVersionId = '20261025-v1-platform-v1-kk'; }, 'audio identity mismatch'],
    ['target', 'another word', (c) => { c.wordId = 'CAZH01-U03-W06'; }, 'audio identity mismatch'],
    ['target', 'another source document', (c) => { c.sourceDocumentSha256 = 'f'.repeat(64); }, 'audio source mismatch'],
    ['target', 'language zh-Hans', (c) => { c.language = 'zh-Hans'; }, 'audio language mismatch'],
    ['meaning', 'meaning in zh-CN', (c) => { c.language = 'zh-CN'; }, 'audio language mismatch'],
    ['meaning', 'voice locale the language tag', (c) => { c.voiceLocale = 'tk-Latn'; }, 'audio voice locale mismatch'],
    ['syllables', 'voice locale zh-TW', (c) => { c.voiceLocale = 'zh-TW'; }, 'audio voice locale mismatch'],
    ['meaning', 'meaning clip with empty pinyin', (c) => { c.expectedPinyin = ''; }, 'audio content mismatch'],
    ['meaning', 'meaning clip speaking the Chinese', (c, l, w) => { c.expectedText = w.targetText; }, 'audio content mismatch'],
    ['target', 'target clip speaking another text', (c) => { c.expectedText = '六'; }, 'audio content mismatch'],
    ['target', 'duration exactly 120', (c) => { c.durationSeconds = 120; }, 'accepted'],
    ['target', 'duration slightly over 120', (c) => { c.durationSeconds = 120.001; }, 'audio verification missing'],
    ['target', 'duration 0', (c) => { c.durationSeconds = 0; }, 'audio verification missing'],
    ['target', 'duration as text', (c) => { c.durationSeconds = '1.25'; }, 'audio verification missing'],
    ['target', 'bytes 0', (c) => { c.bytes = 0; }, 'audio verification missing'],
    ['target', 'bytes 1.5', (c) => { c.bytes = 1.5; }, 'audio verification missing'],
    ['target', 'bytes 1', (c) => { c.bytes = 1; }, 'accepted'],
    ['target', 'digest in upper case', (c) => { c.sha256 = c.sha256.toUpperCase(); c.path = c.path.replace(/[a-f0-9]{64}/, c.sha256); }, 'audio verification missing'],
    ['target', 'decode failed', (c) => { c.decode = 'failed'; }, 'audio verification missing'],
    ['target', 'path under another course version', (c) => { c.path = `/course-audio/20261025-v1-platform-v1-kk/${c.sha256}.mp3`; }, 'unsafe or non-content-addressed audio path'],
    ['target', 'path without the leading slash', (c) => { c.path = c.path.slice(1); }, 'unsafe or non-content-addressed audio path'],
    ['target', 'path with another extension', (c) => { c.path = c.path.replace('.mp3', '.ogg'); }, 'unsafe or non-content-addressed audio path'],
    ['target', 'path climbing out', (c) => { c.path = `/course-audio/../${c.sha256}.mp3`; }, 'unsafe or non-content-addressed audio path'],
    ['syllables', 'review not started, no deferral', (c) => { c.syllablePronunciationReview = 'not_started'; }, 'Mandarin syllable reading unreviewed'],
    ['syllables', 'review missing', (c) => { delete c.syllablePronunciationReview; }, 'Mandarin syllable reading unreviewed'],
    ['syllables', 'review completed whatever the deferral members say', (c) => { c.actualListening = 'x'; c.staffReviewDeferral = 'y'; }, 'accepted'],
    ['target', 'no review rule for the target clip', (c) => { c.syllablePronunciationReview = 'not_started'; }, 'accepted'],
    ['meaning', 'no review rule for the meaning clip', (c) => { delete c.syllablePronunciationReview; }, 'accepted'],
  ];
  for (const [role, name, change, expected, replacement] of cases) {
    const lesson = validGroup();
    const word = lesson.words[4];
    let clip = structuredClone(word.audio[role]);
    change(clip, lesson, word);
    if (replacement !== undefined) clip = replacement;
    if (name === 'clip missing') clip = word.audio[role];
    assert.equal(outcome(validateLessonAudioClip, clip, lesson, word, role), expected, `${role}: ${name}`);
  }
});

test('clip rules apply in order', () => {
  const cases = [
    ['identity before source', (c) => { c.role = 'meaning'; c.sourceDocumentSha256 = 'x'; }, 'audio identity mismatch'],
    ['language before voice', (c) => { c.language = 'tk-Latn'; c.voiceLocale = 'tk-TM'; }, 'audio language mismatch'],
    ['content before verification', (c) => { c.expectedPinyin = 'x'; c.bytes = 0; }, 'audio content mismatch'],
    ['verification before path', (c) => { c.decode = 'x'; c.path = 'x'; }, 'audio verification missing'],
    ['path before review', (c) => { c.path = 'x'; c.syllablePronunciationReview = 'not_started'; }, 'unsafe or non-content-addressed audio path'],
  ];
  for (const [name, change, expected] of cases) assert.equal(clipCase('syllables', change), expected, name);
});
