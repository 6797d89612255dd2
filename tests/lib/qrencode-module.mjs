// The booth's compiled libqrencode module: the one the build made, or a fresh
// build into build/qrencode when tests run before (or without) the build.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = fileURLToPath(new URL('../../', import.meta.url));
export const QRENCODE_MODULE = `${root}build/qrencode/qrencode.mjs`;

export function qrencodeModulePath() {
  if (!existsSync(QRENCODE_MODULE)) {
    execFileSync('bash', [`${root}tools/build-qrencode.sh`, `${root}build/qrencode`], { stdio: ['ignore', 'ignore', 'inherit'] });
  }
  return QRENCODE_MODULE;
}

export async function loadQrencodeFactory() {
  const module = await import(pathToFileURL(qrencodeModulePath()).href);
  return module.default;
}
