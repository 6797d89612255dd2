// The course manifest, its committed syllable clips, the deferral table built
// from them, and the lesson builders the simulator uses.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { loadCourseManifest } from '../../../course/course-manifest.mjs';
import { numberedPinyinSyllables } from '../../../course/pinyin-syllables.mjs';
import {
  publishedRows, syllableClipFolder, deferralModulePath, deferralTableText, withDeferralTable, syllableClipTags,
} from '../../../course/generate-clips.mjs';
import { synthesizeClip } from '../../../course/clip-synthesis.mjs';
import {
  buildChineseLesson, buildClip, createCourseLessonSource, launchSnapshotFor, brokenLessonMessages,
} from '../../../course/lesson-builders.mjs';
import { validateLanguageLesson, launchMayStart, __ChineseStaffReviewDeferralV1, isBoundedText } from '../../../web/lessons/index.js';
import { outcome } from './lesson-fixtures.mjs';

const manifest = loadCourseManifest();
const index = JSON.parse(readFileSync(join(syllableClipFolder, 'index.json'), 'utf8'));
const syllableEntries = new Map(index.clips.map((c) => [c.wordId, c]));
const sha = (text) => createHash('sha256').update(text).digest('hex');
const { isStaffReviewDeferred } = __ChineseStaffReviewDeferralV1;

// Clip files without synthesis: the committed syllable clips, and stand-in
// digests for word and meaning clips.
const fakeAudio = {
  async prepare() {},
  clipFile(role, word, language) {
    if (role === 'syllables') {
      const e = syllableEntries.get(word.id);
      return { sha256: e.sha256, size: e.bytes, durationSeconds: e.durationSeconds, bytes: Buffer.alloc(0) };
    }
    return { sha256: sha(`${role}/${language}/${word.id}`), size: 1000, durationSeconds: 1, bytes: Buffer.alloc(0) };
  },
};

test('the manifest holds units 01 to 10 of 30 words and the published rows exactly', () => {
  const words = manifest.words();
  assert.equal(words.length, 300);
  assert.deepEqual(manifest.units.map((u) => u.unitId), Array.from({ length: 10 }, (_, i) => `CAZH01-U${String(i + 1).padStart(2, '0')}`));
  const byId = new Map(words.map((w) => [w.id, w]));
  for (const [id, chinese, pinyin] of publishedRows) assert.deepEqual([byId.get(id).targetText, byId.get(id).pinyin], [chinese, pinyin], id);
  assert.equal(new Set(words.map((w) => w.targetText)).size, 300, 'every Chinese text is taught once');
  for (const word of words) {
    assert.ok(/\p{Script=Han}/u.test(word.targetText) && isBoundedText(word.targetText, 200), word.id);
    assert.ok(isBoundedText(word.pinyin, 512) && word.pinyin === word.pinyin.normalize('NFC'), word.id);
    assert.ok(isBoundedText(word.partOfSpeech, 100), word.id);
    // One pinyin syllable per character (an erhua r is read as its own light er).
    assert.equal(numberedPinyinSyllables(word.pinyin).length, [...word.targetText].length, `${word.id} ${word.pinyin}`);
    for (const edition of manifest.editions) assert.ok(isBoundedText(word.meanings[edition.explanationLanguage], 1024), `${word.id} ${edition.key}`);
  }
  for (const edition of manifest.editions) {
    assert.equal(edition.courseId, manifest.courseIdStem + edition.courseVersionId.split('-').at(-1));
  }
});

test('every unit of every edition builds a lesson the booth accepts', () => {
  for (const edition of manifest.editions) {
    for (const unit of manifest.units) {
      const lesson = buildChineseLesson({ manifest, edition, unitId: unit.unitId });
      assert.equal(validateLanguageLesson(lesson), lesson, `${edition.key} ${unit.unitId}`);
    }
  }
});

test('committed syllable clips match their index and the deferral table built into the booth', () => {
  assert.equal(index.sourceDocumentSha256, manifest.sourceDocumentSha256, 'index made from this manifest');
  assert.equal(index.clips.length, 300);
  for (const clip of index.clips) {
    const bytes = readFileSync(join(syllableClipFolder, clip.file));
    assert.equal(sha(bytes), clip.sha256, clip.file);
    assert.equal(bytes.length, clip.bytes, clip.file);
    assert.ok(clip.durationSeconds > 0 && clip.durationSeconds <= 120);
  }
  assert.equal(new Set(index.clips.map((c) => c.sha256)).size, 300, 'all 300 digests distinct');
  const moduleText = readFileSync(deferralModulePath, 'utf8');
  assert.equal(withDeferralTable(moduleText, deferralTableText(manifest, index.clips)), moduleText,
    'table out of date: run node course/generate-clips.mjs --table-only');
});

function deferredCase(editionKey, wordId) {
  const edition = manifest.edition(editionKey);
  const unitId = wordId.slice(0, 10);
  const lesson = buildChineseLesson({ manifest, edition, unitId, clipFile: fakeAudio.clipFile, syllableReview: 'deferred' });
  const word = lesson.words.find((w) => w.id === wordId);
  return { lesson, word, clip: word.audio.syllables };
}

test('every row of the table defers exactly its own clip in the four deferred editions', () => {
  const words = manifest.words();
  for (const editionKey of ['kk', 'uz', 'ky', 'tg']) {
    const edition = manifest.edition(editionKey);
    for (const unit of manifest.units) {
      const lesson = buildChineseLesson({ manifest, edition, unitId: unit.unitId, clipFile: fakeAudio.clipFile, syllableReview: 'deferred' });
      for (const word of lesson.words) {
        const clip = word.audio.syllables;
        assert.equal(isStaffReviewDeferred(clip, lesson, word), true, `${editionKey} ${word.id}`);
        assert.equal(isStaffReviewDeferred({ ...clip, bytes: clip.bytes + 1 }, lesson, word), false);
        const other = syllableEntries.get(words[(words.findIndex((w) => w.id === word.id) + 1) % 300].id);
        assert.equal(isStaffReviewDeferred({ ...clip, sha256: other.sha256, bytes: other.bytes }, lesson, word), false);
      }
    }
  }
});

test('deferral conditions, one at a time', () => {
  const cases = [
    ['the deferred clip', () => {}, true],
    ['review completed is no deferral', ({ clip }) => { clip.syllablePronunciationReview = 'completed'; }, false],
    ['actual listening started', ({ clip }) => { clip.actualListening = 'completed'; }, false],
    ['another policy marker', ({ clip }) => { clip.staffReviewDeferral = 'central-asia-staff-review-after-publication-20261027-v1'; }, false],
    ['lesson from another source document', ({ lesson }) => { lesson.sourceDocumentSha256 = sha('other'); }, false],
    ['clip from another source document', ({ clip }) => { clip.sourceDocumentSha256 = sha('other'); }, false],
    ['course id not ending in kk', ({ lesson, clip }) => { lesson.courseId = 'central-asia-practical-chinese-01-uz'; clip.courseId = lesson.courseId; }, false],
    ['clip of another course version', ({ clip }) => { clip.courseVersionId = '20261025-v1-platform-v1-uz'; }, false],
    ['role target', ({ clip }) => { clip.role = 'target'; }, false],
    ['word text differs from the row', ({ word }) => { word.targetText = '我们'; }, false],
    ['word pinyin differs from the row', ({ word }) => { word.pronunciation.text = 'wo3'; }, false],
    ['clip pinyin differs from the row', ({ clip }) => { clip.expectedPinyin = 'Wǒ'; }, false],
    ['word outside the table', ({ word, clip }) => { word.id = 'CAZH01-U11-W01'; clip.wordId = word.id; }, false],
  ];
  for (const [name, change, expected] of cases) {
    const c = deferredCase('kk', 'CAZH01-U01-W01');
    change(c);
    assert.equal(isStaffReviewDeferred(c.clip, c.lesson, c.word), expected, name);
  }
  for (const args of [[], [null, null, null], [undefined, {}, {}], ['clip', 'lesson', 'word']]) {
    assert.equal(isStaffReviewDeferred(...args), false);
  }
});

test('a Turkmen lesson is never deferred, whatever its clips carry', () => {
  const edition = manifest.edition('tk');
  const lesson = buildChineseLesson({ manifest, edition, unitId: 'CAZH01-U01', clipFile: fakeAudio.clipFile, syllableReview: 'deferred' });
  for (const word of lesson.words) assert.equal(isStaffReviewDeferred(word.audio.syllables, lesson, word), false);
});

test('lesson sources of the simulator: valid lessons and each broken lesson refused with its name', async () => {
  for (const editionKey of ['kk', 'tk']) {
    const source = await createCourseLessonSource({ edition: editionKey, audio: fakeAudio });
    for (const lesson of [source.chineseLesson(), source.chineseLesson(source.secondUnitId), source.chineseLessonWithoutAudio(), source.retrainingLesson()]) {
      assert.equal(validateLanguageLesson(lesson), lesson, `${editionKey} ${lesson.unitId}`);
      assert.equal(launchMayStart(launchSnapshotFor(lesson)), true);
    }
    assert.equal(launchMayStart(launchSnapshotFor(source.legacyLesson())), true);
    for (const message of brokenLessonMessages) {
      assert.equal(outcome(validateLanguageLesson, source.brokenLesson(message)), message, `${editionKey}: ${message}`);
    }
    // The deferred editions' syllable clips pass by deferral, the Turkmen ones by review.
    const review = source.chineseLesson().words[0].audio.syllables.syllablePronunciationReview;
    assert.equal(review, editionKey === 'tk' ? 'completed' : 'not_started');
  }
});

const haveSynthesis = (() => {
  try {
    execFileSync('espeak-ng', ['--version'], { stdio: 'ignore' });
    execFileSync('lame', ['--version'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
})();

test('syllable clips synthesise again byte for byte', { skip: !haveSynthesis && 'espeak-ng or lame missing' }, async () => {
  const words = manifest.words();
  for (const word of [words[0], words[34], words[299]]) {
    const clip = await synthesizeClip({ role: 'syllables', word, tags: syllableClipTags(manifest, word) });
    const committed = readFileSync(join(syllableClipFolder, `${word.id}.mp3`));
    assert.ok(clip.bytes.equals(committed), `${word.id} differs from its committed clip`);
  }
});

test('clip records carry the lesson identity and the content-addressed path', () => {
  const edition = manifest.edition('uz');
  const word = manifest.unit('CAZH01-U02').words[2];
  const clip = buildClip({ manifest, edition, word, role: 'meaning', file: { sha256: sha('x'), size: 10, durationSeconds: 0.5 } });
  assert.equal(clip.path, `/course-audio/20261025-v1-platform-v1-uz/${sha('x')}.mp3`);
  assert.deepEqual([clip.language, clip.voiceLocale, clip.expectedText, clip.expectedPinyin], ['uz-Latn', 'uz-UZ', 'Qirgʻiziston', "Jí'ěrjísīsītǎn"]);
});
