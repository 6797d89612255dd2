// Shared harness of the screen and theme browser tests: stages the web asset
// set like the build does, serves it on loopback the way the booth's host
// does (unknown paths fall back to index.html, every HTML answer carries the
// booth's content policy with the script hashes), and drives Debian's
// chromium through playwright-core.
import { createHash } from 'node:crypto';
import { copyFile, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const CLOUD_ORIGIN = 'http://127.0.0.1:8787';

const BASE_POLICY =
  "default-src 'self'; connect-src 'self' https: http://127.0.0.1:*; " +
  `frame-src ${CLOUD_ORIGIN}; media-src 'self' ${CLOUD_ORIGIN} blob:; ` +
  "img-src 'self' data:; style-src 'self' 'unsafe-inline'; script-src 'self'";

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.webp': 'image/webp',
};

// The interface script is replaced by an empty module so the controller does
// not move the screens while the document itself is under test.
const STUB_APP = '// interface stub for screen tests\nexport {};\n';

const hashSource = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;

export function inlineScripts(html) {
  const found = [];
  const re = /<script\b([^>]*)>([\s\S]*?)<\/script>/gi;
  for (let m; (m = re.exec(html));) {
    if (!/\bsrc\s*=/.test(m[1]) && m[2].length > 0) found.push(m[2]);
  }
  return found;
}

// The static part of the asset set (web/assets.json); config.js and app.js are generated.
const manifest = JSON.parse(await readFile(join(root, 'web', 'assets.json'), 'utf8'));
export const STATIC_ASSETS = manifest.assets.filter((name) => !manifest.generated.includes(name));

/** Stages the asset set into a fresh folder the way the build does, with the
 *  interface script stubbed; returns the folder. */
export async function stageAssets() {
  const out = await mkdtemp(join(tmpdir(), 'tavix-screen-'));
  for (const name of STATIC_ASSETS) await copyFile(join(root, 'web', name), join(out, name));
  const version = (await readFile(join(root, 'VERSION'), 'utf8')).trim();
  await writeFile(join(out, 'config.js'), `window.TAVIX_CABIN_BUILD = ${JSON.stringify(version)};\n`);
  await writeFile(join(out, 'app.js'), STUB_APP);
  return out;
}

/** Serves a staged folder like the booth's host; resolves to { url, close }. */
export async function serveAssets(dir) {
  const files = new Map();
  for (const name of await readdir(dir)) files.set(`/${name}`, await readFile(join(dir, name)));
  const globalHashes = ['config.js', 'bluewhite.js', 'neural-a.js', 'app.js']
    .filter((name) => files.has(`/${name}`))
    .map((name) => hashSource(files.get(`/${name}`)));

  const lookup = (path) => {
    for (const key of [path, `${path}.html`, `${path}/index.html`.replace('//', '/'), '/index.html']) {
      if (files.has(key)) return key;
    }
    return null;
  };

  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const key = lookup(path);
    if (!key) { res.writeHead(404).end(); return; }
    const body = files.get(key);
    const headers = { 'Content-Type': MIME[extname(key)] ?? 'application/octet-stream', 'Cache-Control': 'no-store' };
    if (key.endsWith('.html')) {
      const pageHashes = inlineScripts(body.toString('utf8')).map(hashSource);
      headers['Content-Security-Policy'] = `${BASE_POLICY} ${[...globalHashes, ...pageHashes].join(' ')}`;
    }
    res.writeHead(200, headers).end(body);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () => new Promise((ok) => { server.closeAllConnections?.(); server.close(ok); }),
  };
}

/** Starts chromium with a fresh profile; resolves to { context, close }. */
export async function launchChromium() {
  const profile = await mkdtemp(join(tmpdir(), 'tavix-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run'],
    viewport: { width: 1920, height: 1080 },
  });
  return {
    context,
    close: async () => {
      await context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

/** Stages, serves and launches once for a test file. */
export async function startScreenRig() {
  const staged = await stageAssets();
  const server = await serveAssets(staged);
  const browser = await launchChromium();
  return {
    url: server.url,
    context: browser.context,
    /** Opens a page and collects content-policy refusals and page errors. */
    async open(path = '', { reducedMotion = 'no-preference', viewport } = {}) {
      const page = await browser.context.newPage();
      const problems = [];
      page.on('pageerror', (err) => problems.push(`pageerror: ${err.message}`));
      page.on('console', (msg) => {
        if (msg.type() === 'error') problems.push(`console: ${msg.text()}`);
      });
      if (viewport) await page.setViewportSize(viewport);
      await page.emulateMedia({ reducedMotion });
      await page.goto(server.url + path, { waitUntil: 'load' });
      return { page, problems };
    },
    async close() {
      await browser.close();
      await server.close();
      await rm(staged, { recursive: true, force: true });
    },
  };
}
