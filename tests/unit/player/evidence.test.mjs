import { test } from 'node:test';
import assert from 'node:assert/strict';
import { isCompletionEvidence } from '../../../web/controller/player/evidence.js';
import { buildCompletionBody } from '../../../web/controller/session/terminal.js';

const snapshot = { listeningSessionId: 'LS-0001-abcd', lesson: { wordCount: 30 } };
const pickLesson = (s) => s.lesson;
const detail = {
  roundsCompleted: 2, listeningSessionId: 'LS-0001-abcd', wordsCompleted: 60,
  segmentsCompleted: 180, secondRoundCalmMusic: true, endingPromptPlayed: true, playerBuild: 'wl-9',
};
const message = (changes = {}, type = 'tavix:listening-rounds-completed') =>
  ({ type, detail: { ...detail, ...changes } });

test('evidence rule: exact counts, flags and types', () => {
  const cases = [
    ['all in order', message(), true],
    ['words 59', message({ wordsCompleted: 59 }), false],
    ['segments 90', message({ segmentsCompleted: 90 }), false],
    ['rounds as text', message({ roundsCompleted: '2' }), false],
    ['one round', message({ roundsCompleted: 1 }), false],
    ['another session', message({ listeningSessionId: 'LS-0002-abcd' }), false],
    ['calm music missing', message({ secondRoundCalmMusic: undefined }), false],
    ['calm music truthy text', message({ secondRoundCalmMusic: 'true' }), false],
    ['ending prompt 1', message({ endingPromptPlayed: 1 }), false],
    ['player build a number', message({ playerBuild: 55 }), false],
    ['player build empty text', message({ playerBuild: '' }), true],
    ['words as text', message({ wordsCompleted: '60' }), false],
    ['other type', message({}, 'tavix:listening-player-ready'), false],
    ['no detail', { type: 'tavix:listening-rounds-completed' }, false],
    ['not an object', 'tavix:listening-rounds-completed', false],
  ];
  for (const [name, m, expected] of cases) {
    assert.equal(isCompletionEvidence(m, snapshot, pickLesson), expected, name);
  }
});

test('evidence rule: the lesson decides the counts', () => {
  const withCount = (wordCount) => ({ ...snapshot, lesson: { wordCount } });
  assert.equal(isCompletionEvidence(message({ wordsCompleted: 6, segmentsCompleted: 18 }), withCount(3), pickLesson), true);
  for (const wordCount of [0, -30, 30.5, '30', undefined]) {
    assert.equal(isCompletionEvidence(message(), withCount(wordCount), pickLesson), false, `wordCount ${wordCount}`);
  }
  assert.equal(isCompletionEvidence(message(), { listeningSessionId: 'LS-0001-abcd' }, pickLesson), false, 'no lesson');
  const refusing = () => { throw new Error('Chinese launch snapshot identity mismatch'); };
  assert.equal(isCompletionEvidence(message(), snapshot, refusing), false, 'lesson breaks its rules');
});

test('completion body carries the evidence only when the cloud supports it', () => {
  const evidence = { ...detail, extra: 'dropped' };
  const full = buildCompletionBody({ listeningEvidenceSupported: true }, evidence);
  assert.equal(JSON.stringify(full),
    '{"roundsCompleted":2,"evidence":{"playerBuild":"wl-9","wordsCompleted":60,"segmentsCompleted":180,' +
    '"secondRoundCalmMusic":true,"endingPromptPlayed":true}}');
  for (const supported of [undefined, false, 'true', 1]) {
    const snap = supported === undefined ? {} : { listeningEvidenceSupported: supported };
    assert.deepEqual(buildCompletionBody(snap, evidence), { roundsCompleted: 2 }, `supported ${supported}`);
  }
});
