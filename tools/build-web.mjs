#!/usr/bin/env node
// Stages the booth's web asset set into one folder, ready to be embedded by
// the host build (and served as-is by browser tests):
//   - static assets copied from web/
//   - config.js generated from VERSION (the version lives in one place)
//   - app.js bundled with esbuild from the interface's ES modules
//
//   node tools/build-web.mjs --out <dir> [--origin <cloud origin>] [--qrencode <module.mjs>]
import { build } from 'esbuild';
import { mkdir, readFile, writeFile, copyFile, access } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseArgs } from 'node:util';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const { values: args } = parseArgs({
  options: {
    out: { type: 'string' },
    origin: { type: 'string', default: 'http://127.0.0.1:8787' },
    qrencode: { type: 'string' },
    minify: { type: 'boolean', default: true },
  },
});
if (!args.out) throw new Error('build-web: --out <dir> is required');
const out = resolve(args.out);

// The asset set is named once, in web/assets.json (the host build embeds
// exactly those files); every one but the generated ones is copied as it is.
const manifest = JSON.parse(await readFile(join(root, 'web', 'assets.json'), 'utf8'));
const staticAssets = manifest.assets.filter((name) => !manifest.generated.includes(name));

const exists = (p) => access(p).then(() => true, () => false);

async function main() {
  await mkdir(out, { recursive: true });
  const version = (await readFile(join(root, 'VERSION'), 'utf8')).trim();

  for (const name of staticAssets) {
    const src = join(root, 'web', name);
    if (await exists(src)) await copyFile(src, join(out, name));
    else console.warn(`build-web: web/${name} is missing`);
  }

  await writeFile(join(out, 'config.js'), `window.TAVIX_CABIN_BUILD = ${JSON.stringify(version)};\n`);

  const entry = join(root, 'web', 'controller', 'main.js');
  const alias = {};
  if (args.qrencode) alias['tavix-qrencode'] = resolve(args.qrencode);
  await build({
    entryPoints: [entry],
    bundle: true,
    format: 'esm',
    target: ['es2022'],
    minify: args.minify,
    legalComments: 'eof',
    outfile: join(out, 'app.js'),
    alias,
    define: { __TAVIX_CLOUD_ORIGIN__: JSON.stringify(args.origin) },
    logLevel: 'warning',
  });
}

main().catch((err) => {
  console.error(err?.stack ?? String(err));
  process.exit(1);
});
