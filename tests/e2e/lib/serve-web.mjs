// Serves a staged web asset set on loopback the way the booth's host serves
// it: every HTML answer carries the booth's content policy for the given
// cloud origin, with hash sources for the page's scripts.
import { createHash } from 'node:crypto';
import { readdir, readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join } from 'node:path';

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.webp': 'image/webp',
  '.txt': 'text/plain; charset=utf-8',
};

export function boothPolicy(cloudOrigin) {
  return "default-src 'self'; connect-src 'self' https: http://127.0.0.1:*; " +
    `frame-src ${cloudOrigin}; media-src 'self' ${cloudOrigin} blob:; ` +
    "img-src 'self' data:; style-src 'self' 'unsafe-inline'; script-src 'self'";
}

const hashSource = (bytes) => `'sha256-${createHash('sha256').update(bytes).digest('base64')}'`;

export async function serveWeb(dir, { cloudOrigin }) {
  const files = new Map();
  for (const name of await readdir(dir)) files.set(`/${name}`, await readFile(join(dir, name)));
  const scriptHashes = [...files.entries()].filter(([name]) => name.endsWith('.js')).map(([, bytes]) => hashSource(bytes));
  const policy = `${boothPolicy(cloudOrigin)} ${scriptHashes.join(' ')}`;

  const server = createServer((req, res) => {
    const { pathname } = new URL(req.url, 'http://loopback');
    const key = pathname === '/' ? '/index.html' : decodeURIComponent(pathname);
    const body = files.get(key);
    if (!body) { res.writeHead(404).end(); return; }
    const headers = { 'content-type': MIME[extname(key)] ?? 'application/octet-stream', 'cache-control': 'no-store' };
    if (key.endsWith('.html')) headers['content-security-policy'] = policy;
    res.writeHead(200, headers).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}
