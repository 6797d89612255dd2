// Computes the script hash sources of the staged web assets independently of
// the host's embedding step: node's own SHA-256 and Base64, and a regular
// expression for inline scripts (good enough for the booth's own pages).
//   node expected_script_hashes.mjs <staged dir> <output .json>
import { createHash } from 'node:crypto';
import { readdir, readFile, writeFile } from 'node:fs/promises';
import { join } from 'node:path';

const [dir, out] = process.argv.slice(2);
const source = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;
const pages = {};
const scripts = {};
for (const name of (await readdir(dir)).sort()) {
  const bytes = await readFile(join(dir, name));
  if (name.endsWith('.js')) scripts[`/${name}`] = source(bytes);
  if (name.endsWith('.html')) {
    const html = bytes.toString('utf8').replace(/<!--[\s\S]*?-->/g, (c) => ' '.repeat(Buffer.byteLength(c)));
    pages[`/${name}`] = [...html.matchAll(/<script\b([^>]*)>([\s\S]*?)<\/script\s*>/gi)]
      .filter(([, attributes, text]) => !/\bsrc\s*=/i.test(attributes) && text.length > 0)
      .map(([, , text]) => source(Buffer.from(text, 'utf8')));
  }
}
await writeFile(out, JSON.stringify({ pages, scripts }, null, 2));
