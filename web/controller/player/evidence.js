// The player's proof that both rounds were played. Every comparison is
// exact: the text "2" is not the number 2, and only the value true counts as
// true.
import { isJsonObject } from '../../lessons/json-values.js';
/** @import { LaunchSnapshot } from '../core/state.js' */

/** @typedef {(snapshot: LaunchSnapshot) => unknown} LessonPicker */

export const ROUNDS_COMPLETED = 'tavix:listening-rounds-completed';

/**
 * The word count of the lesson the session runs; a lesson that breaks its
 * rules yields none. selectLesson picks the lesson (and throws when that
 * lesson breaks its rules). Picking checks the whole lesson, so the player
 * messages work this out once per launch, not per message.
 * @param {LaunchSnapshot} snapshot
 * @param {LessonPicker} selectLesson
 * @returns {unknown}
 */
export function launchWordCount(snapshot, selectLesson) {
  try {
    const lesson = selectLesson(snapshot);
    return isJsonObject(lesson) ? lesson.wordCount : undefined;
  } catch {
    return undefined;
  }
}

/**
 * Whether the message proves the completion of the launch, whose lesson is
 * picked by selectLesson.
 * @param {unknown} message
 * @param {unknown} snapshot
 * @param {LessonPicker} selectLesson
 */
export function isCompletionEvidence(message, snapshot, selectLesson) {
  return isJsonObject(snapshot) &&
    provesCompletion(message, snapshot, launchWordCount(snapshot, selectLesson));
}

/**
 * The same, with the launch's word count already worked out.
 * @param {unknown} message
 * @param {unknown} snapshot
 * @param {unknown} words
 */
export function provesCompletion(message, snapshot, words) {
  if (!isJsonObject(message) || !isJsonObject(snapshot) || message.type !== ROUNDS_COMPLETED) return false;
  const { detail } = message;
  if (!isJsonObject(detail)) return false;
  const rules = [
    () => detail.roundsCompleted === 2,
    () => typeof snapshot.listeningSessionId === 'string' &&
      detail.listeningSessionId === snapshot.listeningSessionId,
    () => typeof words === 'number' && Number.isInteger(words) && words > 0 &&
      detail.wordsCompleted === 2 * words && detail.segmentsCompleted === 6 * words,
    () => detail.secondRoundCalmMusic === true,
    () => detail.endingPromptPlayed === true,
    () => typeof detail.playerBuild === 'string',
  ];
  return rules.every((rule) => rule());
}
