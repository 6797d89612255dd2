// The player's proof that both rounds were played, and the completion body
// the cloud receives for it. Every comparison is exact: the text "2" is not
// the number 2, and only the value true counts as true.

export const ROUNDS_COMPLETED = 'tavix:listening-rounds-completed';

const isRecord = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);

// The word count of the lesson the session runs; a lesson that breaks its
// rules yields none. selectLesson picks the lesson (and throws when that
// lesson breaks its rules). Picking checks the whole lesson, so the player
// messages work this out once per launch, not per message.
export function launchWordCount(snapshot, selectLesson) {
  try {
    const lesson = selectLesson(snapshot);
    return isRecord(lesson) ? lesson.wordCount : undefined;
  } catch {
    return undefined;
  }
}

// Whether message M proves the completion of launch S, whose lesson is
// picked by selectLesson.
export function isCompletionEvidence(message, snapshot, selectLesson) {
  return isRecord(snapshot) &&
    provesCompletion(message, snapshot, launchWordCount(snapshot, selectLesson));
}

// The same, with the launch's word count W already worked out.
export function provesCompletion(message, snapshot, words) {
  if (!isRecord(message) || !isRecord(snapshot)) return false;
  const detail = message.detail;
  const rules = [
    () => message.type === ROUNDS_COMPLETED,
    () => isRecord(detail),
    () => detail.roundsCompleted === 2,
    () => typeof snapshot.listeningSessionId === 'string' &&
      detail.listeningSessionId === snapshot.listeningSessionId,
    () => Number.isInteger(words) && words > 0,
    () => detail.wordsCompleted === 2 * words,
    () => detail.segmentsCompleted === 6 * words,
    () => detail.secondRoundCalmMusic === true,
    () => detail.endingPromptPlayed === true,
    () => typeof detail.playerBuild === 'string',
  ];
  return rules.every((rule) => rule());
}

// The body of the complete request. The detail's own round count and session
// id are not copied; the evidence goes along only when the cloud asked for it.
export function buildCompletionBody(snapshot, evidence) {
  if (snapshot.listeningEvidenceSupported !== true) return { roundsCompleted: 2 };
  return {
    roundsCompleted: 2,
    evidence: {
      playerBuild: evidence.playerBuild,
      wordsCompleted: evidence.wordsCompleted,
      segmentsCompleted: evidence.segmentsCompleted,
      secondRoundCalmMusic: evidence.secondRoundCalmMusic,
      endingPromptPlayed: evidence.endingPromptPlayed,
    },
  };
}
