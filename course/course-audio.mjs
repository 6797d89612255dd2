// The course's clip files, as the cloud's audio store would serve them under
// "/course-audio/<course version>/<sha256>.mp3".
//
// Syllable readings are the committed files behind the staff-review deferral
// table (course/audio/syllables/). The word clips (role target) and meaning
// clips are synthesised on first use, deterministically, and kept in
// .cache/course-audio/ so later runs read them back.
import { createHash } from 'node:crypto';
import { mkdir, readFile, rename, writeFile } from 'node:fs/promises';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inPool, synthesizeClip } from './clip-synthesis.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const syllableFolder = join(here, 'audio', 'syllables');
export const clipCacheFolder = join(here, '..', '.cache', 'course-audio');

function digest(bytes) {
  return createHash('sha256').update(bytes).digest('hex');
}

// Files of one clip: { bytes, sha256, size, durationSeconds }.
export function createCourseAudio(manifest, { cacheFolder = clipCacheFolder } = {}) {
  const index = JSON.parse(readFileSync(join(syllableFolder, 'index.json'), 'utf8'));
  const syllableIndex = new Map(index.clips.map((clip) => [clip.wordId, clip]));
  const files = new Map(); // "<role>/<language>/<word id>" -> clip file

  function syllableFile(word) {
    const entry = syllableIndex.get(word.id);
    if (!entry) throw new Error(`no syllable clip for ${word.id}`);
    const bytes = readFileSync(join(syllableFolder, entry.file));
    if (digest(bytes) !== entry.sha256) throw new Error(`syllable clip ${entry.file} does not match its index`);
    return { bytes, sha256: entry.sha256, size: bytes.length, durationSeconds: entry.durationSeconds };
  }

  async function synthesizedFile(role, word, language) {
    const folder = join(cacheFolder, role, role === 'meaning' ? language : 'zh-CN');
    const mp3 = join(folder, `${word.id}.mp3`);
    const sidecar = join(folder, `${word.id}.json`);
    // The cache entry is keyed by what was spoken, so a changed manifest
    // text is synthesised afresh.
    const spoken = role === 'meaning' ? word.meanings[language] : word.pinyin;
    try {
      const meta = JSON.parse(await readFile(sidecar, 'utf8'));
      const bytes = await readFile(mp3);
      if (meta.spoken === spoken && digest(bytes) === meta.sha256) {
        return { bytes, sha256: meta.sha256, size: bytes.length, durationSeconds: meta.durationSeconds };
      }
    } catch { /* not cached yet */ }
    const clip = await synthesizeClip({
      role, word, language,
      tags: { title: `${word.id} ${role}`, artist: 'Tavix course audio', album: manifest.title },
    });
    await mkdir(folder, { recursive: true });
    // Written under a temporary name first, so a reader never sees half a file.
    await writeFile(`${mp3}.part`, clip.bytes);
    await rename(`${mp3}.part`, mp3);
    await writeFile(sidecar, JSON.stringify({ spoken, sha256: clip.sha256, durationSeconds: clip.durationSeconds }));
    return { bytes: clip.bytes, sha256: clip.sha256, size: clip.size, durationSeconds: clip.durationSeconds };
  }

  const key = (role, word, language) => `${role}/${role === 'meaning' ? language : 'zh-CN'}/${word.id}`;

  return {
    // Makes the clips of these words in this language ready for clipFile().
    async prepare(words, language, { jobs = 2 } = {}) {
      const tasks = [];
      for (const word of words) {
        for (const role of ['target', 'syllables', 'meaning']) {
          if (!files.has(key(role, word, language))) tasks.push({ role, word });
        }
      }
      await inPool(tasks, jobs, async ({ role, word }) => {
        const file = role === 'syllables' ? syllableFile(word) : await synthesizedFile(role, word, language);
        files.set(key(role, word, language), file);
      });
    },
    // The file of a prepared clip.
    clipFile(role, word, language) {
      const file = files.get(key(role, word, language));
      if (!file) throw new Error(`clip ${key(role, word, language)} was not prepared`);
      return file;
    },
  };
}
