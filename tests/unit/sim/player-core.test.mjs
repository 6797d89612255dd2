// The player stand-in's flow without a page: what it posts to the booth for a
// launch, in each test mode.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createPlayer, MESSAGE } from '../../../sim/word-lab/player-core.mjs';
import { createLessonCatalogue } from '../../../sim/lessons/catalogue.mjs';
import { createOwnCourse } from '../../../sim/lessons/own-course.mjs';

const catalogue = createLessonCatalogue(createOwnCourse());
const snapshotOf = (kind, extra = {}) => {
  const built = catalogue.get(kind);
  return { listeningSessionId: 'lsn_test_0001', assignmentId: 'asg_1', ...built.envelope(), ...built.content(), ...extra };
};

function run({ mode = 'normal', query = 'assignmentId=asg_1&speed=1.0', musicPlays = true } = {}) {
  const posted = [];
  const segments = [];
  const player = createPlayer({
    post: (message) => posted.push(message),
    render: () => {},
    playSegment: async (segment) => { segments.push(segment.role); },
    calmMusic: { start: async () => musicPlays, stop() {} },
    endingPrompt: async () => {},
    mode,
    query: new URLSearchParams(query),
  });
  return { player, posted, segments };
}

describe('player flow', () => {
  test('announces itself, then plays both rounds and proves them', async () => {
    const { player, posted, segments } = run();
    player.announce();
    assert.equal(await player.applyLaunch(snapshotOf('chinese')), 'ran');
    assert.deepEqual(posted[0], { type: MESSAGE.ready });
    assert.deepEqual(posted[1], {
      type: MESSAGE.roundsCompleted,
      detail: {
        roundsCompleted: 2, listeningSessionId: 'lsn_test_0001', wordsCompleted: 60, segmentsCompleted: 180,
        secondRoundCalmMusic: true, endingPromptPlayed: true, playerBuild: 'sim-word-lab-1.0',
      },
    });
    assert.equal(segments.length, 180);
    assert.deepEqual(segments.slice(0, 3), ['target', 'syllables', 'meaning']);
  });

  test('counts the words of retraining and legacy lessons', async () => {
    for (const kind of ['retraining', 'legacy']) {
      const snapshot = snapshotOf(kind);
      const words = (snapshot.languageLesson ?? snapshot.lesson).wordCount;
      const { player, posted } = run();
      await player.applyLaunch(snapshot);
      assert.equal(posted[0].detail.wordsCompleted, 2 * words, kind);
      assert.equal(posted[0].detail.segmentsCompleted, 6 * words, kind);
    }
  });

  test('runs one session once, however often the launch arrives', async () => {
    const { player, posted } = run();
    const snapshot = snapshotOf('chinese');
    const results = await Promise.all([player.applyLaunch(snapshot), player.applyLaunch(snapshot)]);
    assert.deepEqual(results.sort(), ['duplicate', 'ran']);
    assert.equal(posted.filter((m) => m.type === MESSAGE.roundsCompleted).length, 1);
  });

  test('reports a launch it cannot run', async () => {
    const cases = [
      [snapshotOf('no-lesson'), '词表缺失'],
      [snapshotOf('chinese', { listeningSessionId: '' }), '任务编号缺失'],
      [snapshotOf('chinese', { assignmentId: 'asg_other' }), '任务与播放地址不一致'],
    ];
    for (const [snapshot, message] of cases) {
      const { player, posted } = run();
      assert.equal(await player.applyLaunch(snapshot), 'error');
      assert.deepEqual(posted, [{ type: MESSAGE.launchError, message }]);
    }
  });

  test('is honest about calm music that did not play', async () => {
    const { player, posted } = run({ musicPlays: false });
    await player.applyLaunch(snapshotOf('chinese'));
    assert.equal(posted[0].detail.secondRoundCalmMusic, false);
  });
});

describe('test modes', () => {
  const cases = [
    ['launch-error', (posted) => posted.length === 1 && posted[0].type === MESSAGE.launchError],
    ['wrong-counts', ([m]) => m.detail.wordsCompleted === 59 && m.detail.segmentsCompleted === 177],
    ['other-session', ([m]) => m.detail.listeningSessionId !== 'lsn_test_0001' && m.detail.wordsCompleted === 60],
    ['missing-flag', ([m]) => !('secondRoundCalmMusic' in m.detail) && m.detail.endingPromptPlayed === true],
    ['hold', (posted) => posted.length === 0],
    ['silent', (posted) => posted.length === 0],
  ];
  for (const [mode, holds] of cases) {
    test(mode, async () => {
      const { player, posted } = run({ mode });
      await player.applyLaunch(snapshotOf('chinese'));
      assert.ok(holds(posted), JSON.stringify(posted));
    });
  }

  test('a silent player does not even announce itself', () => {
    const { player, posted } = run({ mode: 'silent' });
    player.announce();
    assert.deepEqual(posted, []);
  });
});
