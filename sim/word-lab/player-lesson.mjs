// The words the player runs, taken from a launch snapshot: the Chinese lesson
// (complete group or retraining) or the older English lesson. Each word has
// three segments per round.
const roleOrder = ['target', 'syllables', 'meaning'];

function chineseSegments(word) {
  // What the screen shows under the word while each clip plays.
  const texts = {
    target: word.pronunciation?.text ?? '',
    syllables: word.pronunciation?.text ?? '',
    meaning: word.meaning?.text ?? '',
  };
  return roleOrder.map((role) => ({
    role,
    text: texts[role],
    clipPath: word.audio && typeof word.audio === 'object' ? word.audio[role]?.path ?? null : null,
    durationSeconds: word.audio?.[role]?.durationSeconds ?? null,
  }));
}

function legacySegments(word) {
  return [
    { role: 'english', text: String(word.english), clipPath: null, durationSeconds: null },
    { role: 'chinese', text: String(word.chinese), clipPath: null, durationSeconds: null },
    { role: 'english', text: String(word.english), clipPath: null, durationSeconds: null },
  ];
}

// Returns { title, words: [{ heading, segments }] } or a Chinese error text.
export function lessonFromSnapshot(snapshot) {
  if (typeof snapshot !== 'object' || snapshot === null) return { error: '任务信息缺失' };
  if (typeof snapshot.listeningSessionId !== 'string' || snapshot.listeningSessionId === '') return { error: '任务编号缺失' };
  const chinese = snapshot.languageLesson;
  const lesson = chinese || snapshot.lesson;
  if (typeof lesson !== 'object' || lesson === null || !Array.isArray(lesson.words) || lesson.words.length === 0) {
    return { error: '词表缺失' };
  }
  if (lesson.wordCount !== lesson.words.length) return { error: '词表词数不一致' };
  const words = lesson.words.map((word) => (chinese
    ? { heading: word.targetText, segments: chineseSegments(word) }
    : { heading: String(word.english), segments: legacySegments(word) }));
  return { title: lesson.unitName || lesson.unitCode || lesson.unitId || '', words, wordCount: lesson.wordCount };
}
