// The course manifest: the course source document of the practical Chinese
// course 01 (ten units of 30 words) kept in this folder as JSON. Lessons
// built from it carry the SHA-256 of this very file as their source binding.
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

export const courseDocumentPath = fileURLToPath(new URL('./central-asia-practical-chinese-01.json', import.meta.url));

// "CAZH01-U03" and position 7 give "CAZH01-U03-W07".
export function wordId(unitId, position) {
  return `${unitId}-W${String(position).padStart(2, '0')}`;
}

export function loadCourseManifest(path = courseDocumentPath) {
  const bytes = readFileSync(path);
  const document = JSON.parse(bytes.toString('utf8'));
  const columns = document.wordColumns;
  const units = document.units.map((unit) => ({
    unitId: unit.unitId,
    unitCode: unit.unitCode,
    unitName: unit.unitName,
    words: unit.words.map((row, index) => {
      const cell = (name) => row[columns.indexOf(name)];
      return {
        id: wordId(unit.unitId, index + 1),
        position: index + 1,
        targetText: cell('targetText'),
        pinyin: cell('pinyin'),
        partOfSpeech: cell('partOfSpeech'),
        meanings: Object.fromEntries(document.editions.map((e) => [e.explanationLanguage, cell(e.explanationLanguage)])),
      };
    }),
  }));
  return {
    sourceDocumentSha256: createHash('sha256').update(bytes).digest('hex'),
    title: document.title,
    courseIdStem: document.courseIdStem,
    editions: document.editions,
    units,
    unit(unitId) {
      const unit = units.find((u) => u.unitId === unitId);
      if (!unit) throw new Error(`course manifest: no unit ${unitId}`);
      return unit;
    },
    edition(key) {
      const edition = document.editions.find((e) => e.key === key || e.explanationLanguage === key || e.courseVersionId === key);
      if (!edition) throw new Error(`course manifest: no edition ${key}`);
      return edition;
    },
    words: () => units.flatMap((u) => u.words),
  };
}
