// The rounds-completed detail the player sends the booth, and the test modes
// that spoil it on purpose.
export const PLAYER_BUILD = 'sim-word-lab-1.0';

export const PLAYER_MODES = ['normal', 'launch-error', 'wrong-counts', 'other-session', 'missing-flag', 'hold', 'silent'];

// played: what the run actually did: { rounds, words, segments, calmMusic, endingPrompt }.
export function roundsCompletedDetail({ listeningSessionId, played, mode }) {
  const detail = {
    roundsCompleted: played.rounds,
    listeningSessionId,
    wordsCompleted: played.words,
    segmentsCompleted: played.segments,
    secondRoundCalmMusic: played.calmMusic,
    endingPromptPlayed: played.endingPrompt,
    playerBuild: PLAYER_BUILD,
  };
  if (mode === 'wrong-counts') {
    detail.wordsCompleted -= 1;
    detail.segmentsCompleted -= 3;
  }
  if (mode === 'other-session') detail.listeningSessionId = `${listeningSessionId}-other`;
  if (mode === 'missing-flag') delete detail.secondRoundCalmMusic;
  return detail;
}
