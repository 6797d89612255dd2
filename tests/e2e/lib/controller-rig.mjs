// A browser rig for the controller: the local cloud simulator, the interface
// built for the simulator's origin, served with the booth's content policy,
// and Debian's chromium with a fresh profile.
import { execFile } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { chromium } from 'playwright-core';
import { startSimulator } from '../../../sim/simulator.mjs';
import { qrencodeModulePath } from '../../lib/qrencode-module.mjs';
import { serveWeb } from './serve-web.mjs';

const run = promisify(execFile);
const root = fileURLToPath(new URL('../../../', import.meta.url));

export const CHROMIUM_ARGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run'];

export async function startControllerRig({ simulator = {} } = {}) {
  const sim = await startSimulator({ port: 0, ...simulator });
  const staged = await mkdtemp(join(tmpdir(), 'tavix-controller-web-'));
  await run(process.execPath, [join(root, 'tools/build-web.mjs'), '--out', staged, '--origin', sim.origin,
    '--qrencode', qrencodeModulePath()], { cwd: root });
  const web = await serveWeb(staged, { cloudOrigin: sim.origin });
  const profile = await mkdtemp(join(tmpdir(), 'tavix-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: CHROMIUM_ARGS,
    viewport: { width: 1280, height: 900 },
  });

  return {
    sim,
    url: web.url,
    context,
    // A page with its clock under the test's control; page errors and
    // content-policy refusals are collected.
    async open() {
      const page = await context.newPage();
      const problems = [];
      page.on('pageerror', (error) => problems.push(`pageerror: ${error.message}`));
      page.on('console', (message) => { if (message.type() === 'error') problems.push(`console: ${message.text()}`); });
      await page.clock.install();
      await page.goto(web.url, { waitUntil: 'load' });
      return { page, problems };
    },
    async close() {
      await context.close();
      await web.close();
      await sim.close();
      await rm(profile, { recursive: true, force: true });
      await rm(staged, { recursive: true, force: true });
    },
  };
}

// Decodes the QR code in a PNG screenshot with zbarimg; returns its texts.
export async function decodeQr(png) {
  const dir = await mkdtemp(join(tmpdir(), 'tavix-qr-shot-'));
  try {
    const file = join(dir, 'shot.png');
    await writeFile(file, png);
    const { stdout } = await run('zbarimg', ['--quiet', '--raw', '-Sdisable', '-Sqrcode.enable', file]);
    return stdout.split('\n').filter(Boolean);
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}
