// Random mutations of valid lessons: every check returns its very input or
// refuses with one of its listed messages, never throws anything else and
// never changes its input.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  validateLanguageLesson, validateRetrainingLesson, validateLessonAudioClip,
  chineseLaunchLesson, selectedLaunchLesson, launchMayStart,
} from '../../../web/lessons/index.js';
import { validGroup, validRetraining } from './lesson-fixtures.mjs';

const groupMessages = [
  'unsupported lesson schema', 'target language must be Chinese', 'unsupported explanation language',
  'invalid course identity', 'unit identity missing', 'source binding missing', 'complete group must contain 30 words',
  'word ID or order mismatch', 'Chinese target text missing', 'pinyin missing', 'meaning or part of speech missing',
  'cross-language meaning rejected', 'English DTO masquerading rejected', 'audio must be explicit',
];
const clipMessages = [
  'audio identity mismatch', 'audio source mismatch', 'audio language mismatch', 'audio voice locale mismatch',
  'audio content mismatch', 'audio verification missing', 'unsafe or non-content-addressed audio path',
  'Mandarin syllable reading unreviewed',
];
const retrainingMessages = [
  'invalid private lesson', 'invalid private lesson date', 'missing source lessons',
  'source must be a complete original group', 'mixed source identity', 'duplicate source group',
  'invalid private word count', 'private word order mismatch', 'English DTO masquerading rejected',
  'invalid private review evidence', 'missing private word origins', 'invalid private word origin',
  'private teaching content changed', 'duplicate private word origin', 'private origins exceed budget',
  'unused source lesson', ...groupMessages, ...clipMessages,
];
const launchMessages = [...retrainingMessages, 'Chinese launch snapshot identity mismatch'];

// Small seeded generator (mulberry32), so a failing case can be replayed.
function randomSource(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return { next, int: (n) => Math.floor(next() * n), pick: (list) => list[Math.floor(next() * list.length)] };
}

const oddValues = [
  null, true, false, 0, -0, 1, 30, 30.5, -1, 1e21, '30', '', ' ', 'x', '\u3000一', '一 ', '\u{20000}', 'nǐ hǎo',
  'zh-CN', 'kk-Cyrl', 'completed', 'not_started', 'syllables', '2026-10-28T09:30:00Z', '2026-02-30', '..', 'A'.repeat(1025),
  {}, [], [1], { text: 'x' }, { system: 'pinyin', text: 'x' },
];

// A random member path: descends from the root, stopping at random.
function randomPath(root, rnd) {
  const path = [];
  let node = root;
  while (node !== null && typeof node === 'object') {
    const keys = Array.isArray(node) ? node.map((_, i) => i) : Object.keys(node);
    if (keys.length === 0 || (path.length > 0 && rnd.next() < 0.25)) break;
    const key = rnd.pick(keys);
    path.push(key);
    node = node[key];
  }
  return path;
}

function mutate(root, rnd) {
  const path = randomPath(root, rnd);
  if (path.length === 0) return;
  const key = path[path.length - 1];
  let parent = root;
  for (const k of path.slice(0, -1)) parent = parent[k];
  const value = parent[key];
  switch (rnd.int(7)) {
    case 0:
      if (Array.isArray(parent)) parent.splice(key, 1); else delete parent[key];
      break;
    case 1:
      parent[key] = structuredClone(rnd.pick(oddValues));
      break;
    case 2:
      if (typeof value === 'string') parent[key] = rnd.next() < 0.5 ? `${value}x` : value.toUpperCase();
      else if (typeof value === 'number') parent[key] = value + (rnd.next() < 0.5 ? 1 : -1);
      else parent[key] = String(value);
      break;
    case 3:
      if (Array.isArray(parent) && parent.length > 1) {
        const other = rnd.int(parent.length);
        [parent[key], parent[other]] = [parent[other], parent[key]];
      } else parent[key] = [value];
      break;
    case 4:
      if (Array.isArray(parent)) parent.push(structuredClone(value)); else parent[`${key}`.toUpperCase()] = structuredClone(value);
      break;
    case 5:
      if (!Array.isArray(parent)) parent[rnd.pick(['english', 'chinese', 'phonetic', 'audio', 'extra', 'lesson', 'wordCount'])] = structuredClone(rnd.pick(oddValues));
      else parent[key] = structuredClone(parent[rnd.int(parent.length)]);
      break;
    default:
      // Copy a value from elsewhere in the lesson: plausible but misplaced.
      parent[key] = structuredClone(valueAt(root, randomPath(root, rnd)));
  }
}

function valueAt(root, path) {
  return path.reduce((node, key) => node[key], root);
}

function expectOutcome(run, input, allowed, label) {
  const before = structuredClone(input);
  let result;
  try {
    result = run(input);
  } catch (error) {
    assert.equal(error?.name, 'LessonRefusal', `${label}: threw ${error?.stack ?? error}`);
    assert.ok(allowed.includes(error.message), `${label}: unlisted message "${error.message}"`);
    assert.deepStrictEqual(input, before, `${label}: input changed`);
    return error.message;
  }
  assert.deepStrictEqual(input, before, `${label}: input changed`);
  return result;
}

function outcomeText(check, value) {
  try {
    return check(value) === value ? 'accepted' : 'other value';
  } catch (error) {
    return error.message;
  }
}

function runCases(count, seed, build, checkOne) {
  const rnd = randomSource(seed);
  const seen = new Set();
  for (let i = 0; i < count; i++) {
    const value = build();
    const mutations = 1 + rnd.int(3);
    for (let m = 0; m < mutations; m++) mutate(value, rnd);
    seen.add(checkOne(value, `seed ${seed} case ${i}`));
  }
  return seen;
}

test('complete groups under random mutation', () => {
  const seen = runCases(1000, 1, () => validGroup(), (lesson, label) => {
    const r = expectOutcome(validateLanguageLesson, lesson, retrainingMessages, label);
    if (typeof r !== 'string') assert.equal(r, lesson, label);
    return typeof r === 'string' ? r : 'accepted';
  });
  assert.ok(seen.size >= 8, `only ${[...seen].join(', ')}`);
});

test('retraining lessons under random mutation', () => {
  const seen = runCases(1500, 2, () => validRetraining(), (lesson, label) => {
    const r = expectOutcome(validateLanguageLesson, lesson, retrainingMessages, label);
    if (typeof r !== 'string') assert.equal(r, lesson, label);
    if (lesson?.schema === 'chinese-retraining-lesson-v1') {
      assert.equal(outcomeText(validateRetrainingLesson, lesson), typeof r === 'string' ? r : 'accepted', label);
    }
    return typeof r === 'string' ? r : 'accepted';
  });
  assert.ok(seen.size >= 15, `only ${[...seen].join(', ')}`);
});

test('audio clips under random mutation', () => {
  const lesson = validGroup();
  const word = lesson.words[10];
  const rnd = randomSource(3);
  runCases(1000, 3, () => {
    const role = rnd.pick(['target', 'syllables', 'meaning']);
    return { role, clip: structuredClone(word.audio[role]) };
  }, (holder, label) => {
    const r = expectOutcome((h) => validateLessonAudioClip(h.clip, lesson, word, h.role ?? 'target'), holder, clipMessages, label);
    if (typeof r !== 'string') assert.equal(r, undefined, label);
    return r;
  });
});

test('launch snapshots under random mutation', () => {
  const rnd = randomSource(4);
  const build = () => {
    const lesson = rnd.next() < 0.5 ? validGroup() : validRetraining();
    const snapshot = {
      listeningSessionId: 'ls-12345678', assignmentId: 'asg-1',
      courseId: lesson.courseId, courseVersionId: lesson.courseVersionId, unitId: lesson.unitId, wordCount: lesson.wordCount,
      languageLesson: lesson,
    };
    if (rnd.next() < 0.3) {
      snapshot.lesson = { catalogVersion: lesson.courseVersionId, wordCount: 1, words: [{ id: 1, position: 1, english: 'a', chinese: '一' }] };
      if (rnd.next() < 0.5) snapshot.languageLesson = rnd.pick([null, false, 0, '']);
    }
    return snapshot;
  };
  runCases(1000, 4, build, (snapshot, label) => {
    const chinese = expectOutcome(chineseLaunchLesson, snapshot, launchMessages, label);
    if (typeof chinese !== 'string') assert.ok(chinese === null || chinese === snapshot.languageLesson, label);
    const selected = expectOutcome(selectedLaunchLesson, snapshot, launchMessages, label);
    if (typeof selected !== 'string') assert.ok([null, snapshot.languageLesson, snapshot.lesson].includes(selected), label);
    const before = structuredClone(snapshot);
    const may = launchMayStart(snapshot);
    assert.equal(typeof may, 'boolean', label);
    assert.deepStrictEqual(snapshot, before, label);
    return may;
  });
});
