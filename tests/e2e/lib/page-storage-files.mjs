// Looks for a text in the web view's page-storage files on disk, under a
// folder, in either of the encodings the engine's store may use. Tells the
// tests that a write has really reached the disk, not only the page.
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';

export async function inPageStorageFiles(folder, text) {
  const patterns = [Buffer.from(text, 'utf8'), Buffer.from(text, 'utf16le')];
  const search = async (dir) => {
    for (const entry of await readdir(dir, { withFileTypes: true }).catch(() => [])) {
      const path = join(dir, entry.name);
      if (entry.isDirectory()) {
        if (await search(path)) return true;
      } else if (entry.name.includes('localstorage')) {
        const bytes = await readFile(path).catch(() => Buffer.alloc(0));
        if (patterns.some((pattern) => bytes.includes(pattern))) return true;
      }
    }
    return false;
  };
  return search(folder);
}
