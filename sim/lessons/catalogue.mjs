// The lessons a claim can carry, by name: valid ones of every form the booth
// runs, and broken ones the booth must refuse. Each entry gives the envelope
// identity members and the lesson member of the launch snapshot.
const chineseEnvelope = (lesson) => ({
  courseId: lesson.courseId, courseVersionId: lesson.courseVersionId, unitId: lesson.unitId, wordCount: lesson.wordCount,
});

function chineseKind(kind, label, build, { refusal = null, envelope = {} } = {}) {
  return {
    kind, label, valid: refusal === null, refusal,
    build() {
      const lesson = build();
      return { envelope: { ...chineseEnvelope(lesson), ...envelope }, content: { languageLesson: lesson } };
    },
  };
}

function legacyKind(kind, label, build, { valid = true } = {}) {
  return {
    kind, label, valid, refusal: valid ? null : 'legacy lesson refused',
    build() {
      const lesson = build();
      return {
        envelope: { courseId: 'en-vocabulary', courseVersionId: lesson.catalogVersion, unitId: lesson.unitId },
        content: { lesson },
      };
    },
  };
}

const mutate = (build, change) => () => {
  const lesson = build();
  change(lesson);
  return lesson;
};

// A retraining lesson cut to its first few words and the source lessons they
// come from: a visit at real pace that is over in well under a minute (demos,
// tests that listen to the booth).
const firstWordsOf = (build, count) => () => {
  const lesson = build();
  lesson.words = lesson.words.slice(0, count);
  const used = new Set(lesson.words.flatMap((word) => word.sources.map((origin) => origin.unitId)));
  lesson.sourceLessons = lesson.sourceLessons.filter((group) => used.has(group.unitId));
  lesson.wordCount = lesson.words.length;
  return lesson;
};

export function createLessonCatalogue(source) {
  const chinese = () => source.chineseLesson();
  const retraining = () => source.retrainingLesson();
  const entries = [
    chineseKind('chinese', '中文完整词组（30词，带音频）', chinese),
    chineseKind('chinese-unit-2', '中文完整词组（第二单元，30词）', () => source.chineseLesson(source.secondUnitId)),
    chineseKind('chinese-no-audio', '中文完整词组（30词，无音频）', () => source.chineseLessonWithoutAudio()),
    chineseKind('retraining', '专项复训词表', retraining),
    chineseKind('retraining-short', '专项复训词表（前3词，短时演示）', firstWordsOf(retraining, 3)),
    legacyKind('legacy', '旧版英语词表', source.legacyLesson),
    chineseKind('chinese-bad-pinyin', '损坏：第5个词没有拼音', mutate(chinese, (l) => { l.words[4].pronunciation.system = 'zhuyin'; }),
      { refusal: 'pinyin missing' }),
    chineseKind('chinese-29-words', '损坏：只有29个词', mutate(chinese, (l) => { l.words.pop(); }),
      { refusal: 'complete group must contain 30 words' }),
    chineseKind('chinese-english-word', '损坏：混入英语词条', mutate(chinese, (l) => { l.words[0].english = 'I'; }),
      { refusal: 'English DTO masquerading rejected' }),
    chineseKind('chinese-unit-mismatch', '损坏：任务单元与词表不一致', chinese,
      { refusal: 'Chinese launch snapshot identity mismatch', envelope: { unitId: 'CAZH01-U09' } }),
    chineseKind('chinese-word-count-mismatch', '损坏：任务词数与词表不一致', chinese,
      { refusal: 'Chinese launch snapshot identity mismatch', envelope: { wordCount: 29 } }),
    chineseKind('retraining-unreviewed', '损坏：复训音节读音未审核', mutate(retraining, (l) => {
      // Neither reviewed nor covered by the published-before-review policy.
      const unreview = (clip) => Object.assign(clip, { syllablePronunciationReview: 'not_started', staffReviewDeferral: 'none' });
      for (const word of l.words) unreview(word.audio.syllables);
      for (const source of l.sourceLessons) for (const word of source.words) if (word.audio) unreview(word.audio.syllables);
    }), { refusal: 'Mandarin syllable reading unreviewed' }),
    chineseKind('retraining-changed', '损坏：复训词义被改动', mutate(retraining, (l) => { l.words[1].partOfSpeech += '。'; }),
      { refusal: 'private teaching content changed' }),
    legacyKind('legacy-duplicate-ids', '损坏：旧版词表编号重复', mutate(source.legacyLesson, (l) => { l.words[1].id = l.words[0].id; }),
      { valid: false }),
    { kind: 'no-lesson', label: '损坏：没有词表', valid: false, refusal: 'no lesson', build: () => ({
      envelope: { courseId: 'none', courseVersionId: 'none', unitId: 'none' }, content: {},
    }) },
    // A source that can break lessons on demand offers one kind per refusal.
    ...(source.brokenLessonMessages ?? []).map((message) => chineseKind(`broken:${message}`, `损坏：${message}`,
      () => source.brokenLesson(message), { refusal: message })),
  ];
  const byKind = new Map(entries.map((entry) => [entry.kind, entry]));
  return {
    source: source.name,
    list: () => entries.map(({ kind, label, valid, refusal }) => ({ kind, label, valid, refusal })),
    // The cloud asks for { envelope(), content() } of a kind; built fresh per claim.
    get(kind) {
      const entry = byKind.get(kind);
      if (!entry) return null;
      const built = entry.build();
      return { envelope: () => built.envelope, content: () => built.content };
    },
    clipFile: (path) => source.clipFiles.get(path) ?? null,
  };
}
