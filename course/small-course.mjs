// A small course in the shape of the course manifest (course-manifest.mjs),
// built in code from a few units of word rows in one explanation language.
// Lessons built from it with lesson-builders.mjs pass the booth's checks
// without the course document or synthesised audio: the simulator's instant
// lesson source and the fast lesson-check tests use it.
import { createHash } from 'node:crypto';
import { wordId } from './course-manifest.mjs';

// edition: { key, explanationLanguage, courseId, courseVersionId }
// units: [{ unitId, unitCode, unitName, words: [[Chinese, pinyin, part of speech, meaning], ...] }]
// sourceDocument: the text whose SHA-256 stands for the course document.
export function createSmallCourse({ edition, units, sourceDocument }) {
  const courseUnits = units.map(({ unitId, unitCode, unitName, words }) => ({
    unitId,
    unitCode,
    unitName,
    words: words.map(([targetText, pinyin, partOfSpeech, meaning], index) => ({
      id: wordId(unitId, index + 1),
      position: index + 1,
      targetText,
      pinyin,
      partOfSpeech,
      meanings: { [edition.explanationLanguage]: meaning },
    })),
  }));
  return {
    sourceDocumentSha256: createHash('sha256').update(sourceDocument).digest('hex'),
    editions: [edition],
    units: courseUnits,
    unit(unitId) {
      const unit = courseUnits.find((u) => u.unitId === unitId);
      if (!unit) throw new Error(`small course: no unit ${unitId}`);
      return unit;
    },
    edition(key) {
      if (key !== edition.key && key !== edition.explanationLanguage) throw new Error(`small course: no edition ${key}`);
      return edition;
    },
    words: () => courseUnits.flatMap((u) => u.words),
  };
}
