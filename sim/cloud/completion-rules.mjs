// What a completion report must prove before the assignment moves on: both
// rounds, and, for players that report evidence, counts that match the lesson.
import { brokenRules, isObject, isText } from './body-rules.mjs';

const evidenceRules = (words) => [
  [(e) => isText(e.playerBuild), '播放器版本缺失'],
  [(e) => e.wordsCompleted === 2 * words, `播放词数应为 ${2 * words}`],
  [(e) => e.segmentsCompleted === 6 * words, `播放片段数应为 ${6 * words}`],
  [(e) => e.secondRoundCalmMusic === true, '第二遍未播放舒缓音乐'],
  [(e) => e.endingPromptPlayed === true, '结束提示未播放'],
];

// words: the session lesson's word count; evidenceRequired: the launch
// snapshot promised evidence (listeningEvidenceSupported).
export function completionBodyProblems(body, { words, evidenceRequired }) {
  if (!isObject(body)) return ['请求体必须是 JSON 对象'];
  if (body.roundsCompleted !== 2) return ['必须完整播放两遍'];
  if (!evidenceRequired) return [];
  if (!isObject(body.evidence)) return ['缺少播放证据'];
  return brokenRules(body.evidence, evidenceRules(words));
}
