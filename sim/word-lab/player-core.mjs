// The listening player's flow, free of the page: waits for the booth's
// launch, runs two rounds of every word's three segments (calm music under
// round two), plays the ending prompt and reports the counts. Everything it
// touches is passed in, so it runs in node tests and in the page alike.
import { lessonFromSnapshot } from './player-lesson.mjs';
import { roundsCompletedDetail } from './player-evidence.mjs';

export const MESSAGE = {
  applyLaunch: 'tavix:apply-listening-launch',
  ready: 'tavix:listening-player-ready',
  launchError: 'tavix:listening-launch-error',
  roundsCompleted: 'tavix:listening-rounds-completed',
};

// deps: post(message) to the booth; render(view); playSegment(segment, speed)
// resolves when the segment has been heard; calmMusic.start() resolves true
// when the music plays, calmMusic.stop(); endingPrompt(); report(event) to
// the simulator; mode; query (URLSearchParams of the page).
export function createPlayer({ post, render, playSegment, calmMusic, endingPrompt, report = () => {}, mode = 'normal', query }) {
  let sessionId = null;

  function fail(message) {
    render({ phase: 'error', message });
    if (mode !== 'silent') post({ type: MESSAGE.launchError, message });
    report({ type: 'launch-error', listeningSessionId: sessionId, message });
  }

  async function run(snapshot, lesson) {
    const speed = Number(query.get('speed')) > 0 ? Number(query.get('speed')) : 1;
    const played = { rounds: 0, words: 0, segments: 0, calmMusic: false, endingPrompt: false };
    for (const round of [1, 2]) {
      if (round === 2) played.calmMusic = (await calmMusic.start()) === true;
      report({ type: 'round-started', listeningSessionId: snapshot.listeningSessionId, round, calmMusic: round === 2 && played.calmMusic });
      for (const [index, word] of lesson.words.entries()) {
        render({ phase: 'playing', round, index, total: lesson.words.length, word, student: snapshot.studentDisplayName, title: lesson.title });
        if (mode === 'hold') return;
        for (const segment of word.segments) {
          render({ phase: 'playing', round, index, total: lesson.words.length, word, segment, student: snapshot.studentDisplayName, title: lesson.title });
          await playSegment(segment, speed);
          played.segments += 1;
        }
        played.words += 1;
      }
      played.rounds = round;
    }
    calmMusic.stop();
    report({ type: 'rounds-played', listeningSessionId: snapshot.listeningSessionId });
    render({ phase: 'ending' });
    await endingPrompt();
    played.endingPrompt = true;
    const detail = roundsCompletedDetail({ listeningSessionId: snapshot.listeningSessionId, played, mode });
    render({ phase: 'done', detail });
    if (mode !== 'silent') post({ type: MESSAGE.roundsCompleted, detail });
    report({ type: 'rounds-completed', listeningSessionId: snapshot.listeningSessionId, detail });
  }

  return {
    // Asks the booth for the launch (the booth also sends it on every load).
    announce() {
      render({ phase: 'waiting' });
      if (mode !== 'silent') post({ type: MESSAGE.ready });
      report({ type: 'ready' });
    },
    // A launch from the booth. The same session sent again is ignored, so
    // the load-time launch and the answer to "ready" start one run only.
    async applyLaunch(snapshot) {
      if (sessionId !== null && snapshot?.listeningSessionId === sessionId) return 'duplicate';
      if (sessionId !== null) return 'busy';
      sessionId = typeof snapshot?.listeningSessionId === 'string' ? snapshot.listeningSessionId : '';
      report({ type: 'launch-received', listeningSessionId: sessionId });
      if (mode === 'launch-error') return fail('音频资源加载失败（模拟故障）'), 'error';
      const lesson = lessonFromSnapshot(snapshot);
      if (lesson.error) return fail(lesson.error), 'error';
      const assignmentId = query.get('assignmentId');
      if (assignmentId !== null && assignmentId !== String(snapshot.assignmentId)) return fail('任务与播放地址不一致'), 'error';
      await run(snapshot, lesson);
      return 'ran';
    },
  };
}
