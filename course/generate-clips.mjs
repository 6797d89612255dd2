#!/usr/bin/env node
// Regenerates the syllable-reading clips of the course and, from them, the
// staff-review deferral table built into the booth.
//
//   node course/generate-clips.mjs               synthesise the 300 syllable clips into
//                                                course/audio/syllables/ and rewrite the table
//   node course/generate-clips.mjs --table-only  keep the clip files that are there (e.g. the
//                                                published course's clips) and rewrite the table
//   node course/generate-clips.mjs --check       synthesise into a scratch folder and fail unless
//                                                files, index and table match what is committed
//   --jobs N                                     clips synthesised at a time (default 2)
import { createHash } from 'node:crypto';
import { mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { execFile } from 'node:child_process';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs, promisify } from 'node:util';
import { loadCourseManifest } from './course-manifest.mjs';
import { inPool, synthesizeClip } from './clip-synthesis.mjs';

const run = promisify(execFile);
const here = fileURLToPath(new URL('.', import.meta.url));
export const syllableClipFolder = join(here, 'audio', 'syllables');
export const deferralModulePath = join(here, '..', 'web', 'lessons', 'staff-review-deferral.js');

// Rows of the table that the course's publisher fixed; the manifest must
// carry them exactly.
export const publishedRows = [
  ['CAZH01-U01-W01', '我', 'wǒ'],
  ['CAZH01-U01-W16', '你好', 'nǐ hǎo'],
  ['CAZH01-U02-W01', '中国', 'Zhōngguó'],
  ['CAZH01-U02-W03', '吉尔吉斯斯坦', "Jí'ěrjísīsītǎn"],
  ['CAZH01-U04-W10', '女儿', "nǚ'ér"],
  ['CAZH01-U10-W29', '谢谢您的帮助', 'xièxie nín de bāngzhù'],
  ['CAZH01-U10-W30', '下次见', 'xià cì jiàn'],
];

export function syllableClipTags(manifest, word) {
  return { title: `${word.id} syllables`, artist: 'Tavix course audio', album: manifest.title };
}

function checkManifest(manifest) {
  const words = manifest.words();
  const expectedIds = [];
  for (let unit = 1; unit <= 10; unit++) {
    for (let word = 1; word <= 30; word++) expectedIds.push(`CAZH01-U${String(unit).padStart(2, '0')}-W${String(word).padStart(2, '0')}`);
  }
  if (words.map((w) => w.id).join() !== expectedIds.join()) throw new Error('manifest must hold units 01 to 10 of 30 words each');
  const byId = new Map(words.map((w) => [w.id, w]));
  for (const [id, chinese, pinyin] of publishedRows) {
    const word = byId.get(id);
    if (word.targetText !== chinese || word.pinyin !== pinyin) throw new Error(`manifest row ${id} differs from the published row ${chinese} ${pinyin}`);
  }
  for (const word of words) {
    if (word.pinyin !== word.pinyin.normalize('NFC') || word.targetText !== word.targetText.normalize('NFC')) throw new Error(`${word.id}: text is not NFC`);
  }
}

async function decodedDurationSeconds(file) {
  const dir = await mkdtemp(join(tmpdir(), 'tavix-decode-'));
  try {
    const out = join(dir, 'decoded.wav');
    await run('lame', ['--quiet', '--decode', file, out]);
    const wav = await readFile(out);
    // 16-bit PCM from lame: find the data chunk after the fmt chunk.
    const channels = wav.readUInt16LE(22);
    const rate = wav.readUInt32LE(24);
    const dataAt = wav.indexOf('data', 12, 'latin1');
    return Math.round(((wav.length - dataAt - 8) / (channels * 2 * rate)) * 1000) / 1000;
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}

async function synthesizeAll(manifest, folder, jobs) {
  await mkdir(folder, { recursive: true });
  const words = manifest.words();
  return inPool(words, jobs, async (word) => {
    const clip = await synthesizeClip({ role: 'syllables', word, tags: syllableClipTags(manifest, word) });
    await writeFile(join(folder, `${word.id}.mp3`), clip.bytes);
    return { wordId: word.id, file: `${word.id}.mp3`, sha256: clip.sha256, bytes: clip.size, durationSeconds: clip.durationSeconds };
  });
}

async function indexExistingFiles(manifest, folder, jobs) {
  return inPool(manifest.words(), jobs, async (word) => {
    const path = join(folder, `${word.id}.mp3`);
    const bytes = await readFile(path);
    const durationSeconds = await decodedDurationSeconds(path);
    return { wordId: word.id, file: `${word.id}.mp3`, sha256: createHash('sha256').update(bytes).digest('hex'), bytes: bytes.length, durationSeconds };
  });
}

function indexText(manifest, clips) {
  return `${JSON.stringify({ sourceDocumentSha256: manifest.sourceDocumentSha256, clips }, null, 1)}\n`;
}

export function deferralTableText(manifest, clips) {
  const digests = new Set(clips.map((c) => c.sha256));
  if (digests.size !== clips.length) throw new Error('two syllable clips have the same digest');
  const byId = new Map(manifest.words().map((w) => [w.id, w]));
  const rows = clips.map((c) => {
    const word = byId.get(c.wordId);
    return `  ${JSON.stringify([c.wordId, c.sha256, c.bytes, word.targetText, word.pinyin]).replaceAll(',', ', ')},`;
  });
  return [
    '// BEGIN GENERATED DEFERRAL TABLE',
    `const expectedSourceDocumentSha256 = '${manifest.sourceDocumentSha256}';`,
    '// word id: [clip digest, clip size in bytes, Chinese text, pinyin]',
    'const deferralRows = [',
    ...rows,
    '];',
    '// END GENERATED DEFERRAL TABLE',
  ].join('\n');
}

export function withDeferralTable(moduleText, tableText) {
  const start = moduleText.indexOf('// BEGIN GENERATED DEFERRAL TABLE');
  const endMarker = '// END GENERATED DEFERRAL TABLE';
  const end = moduleText.indexOf(endMarker);
  if (start < 0 || end < start) throw new Error('deferral module lacks its table markers');
  return moduleText.slice(0, start) + tableText + moduleText.slice(end + endMarker.length);
}

async function main() {
  const { values: args } = parseArgs({
    options: { 'table-only': { type: 'boolean' }, check: { type: 'boolean' }, jobs: { type: 'string', default: '2' } },
  });
  const jobs = Math.max(1, Number(args.jobs) || 2);
  const manifest = loadCourseManifest();
  checkManifest(manifest);
  const moduleText = await readFile(deferralModulePath, 'utf8');

  if (args.check) {
    const scratch = await mkdtemp(join(tmpdir(), 'tavix-clips-'));
    try {
      const clips = await synthesizeAll(manifest, scratch, jobs);
      const faults = [];
      for (const clip of clips) {
        const committed = await readFile(join(syllableClipFolder, clip.file)).catch(() => null);
        const fresh = await readFile(join(scratch, clip.file));
        if (!committed || !committed.equals(fresh)) faults.push(`${clip.file} differs from a fresh synthesis`);
      }
      const index = await readFile(join(syllableClipFolder, 'index.json'), 'utf8').catch(() => '');
      if (index !== indexText(manifest, clips)) faults.push('audio/syllables/index.json is out of date');
      if (withDeferralTable(moduleText, deferralTableText(manifest, clips)) !== moduleText) faults.push('the deferral table is out of date');
      if (faults.length) {
        console.error(faults.join('\n'));
        process.exitCode = 1;
      } else {
        console.log(`all ${clips.length} syllable clips, their index and the deferral table match`);
      }
    } finally {
      await rm(scratch, { recursive: true, force: true });
    }
    return;
  }

  const clips = args['table-only']
    ? await indexExistingFiles(manifest, syllableClipFolder, jobs)
    : await synthesizeAll(manifest, syllableClipFolder, jobs);
  await writeFile(join(syllableClipFolder, 'index.json'), indexText(manifest, clips));
  await writeFile(deferralModulePath, withDeferralTable(moduleText, deferralTableText(manifest, clips)));
  console.log(`${clips.length} syllable clips indexed; deferral table written to web/lessons/staff-review-deferral.js`);
}

if (process.argv[1] && fileURLToPath(import.meta.url) === process.argv[1]) {
  main().catch((error) => {
    console.error(error?.stack ?? String(error));
    process.exit(1);
  });
}
