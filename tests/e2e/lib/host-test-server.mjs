// A loopback HTTP server standing in for the cloud origin in the booth's host
// tests: it records every request and answers CORS for the booth's origin.
// The booth's cloud origin is a build setting; the tests read it from the
// policy the booth serves (frame-src), and the server takes that port,
// waiting a while if another test still holds it.
import http from 'node:http';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The cloud origin of the running booth, from its own policy header.
export async function cloudOriginOf(booth) {
  const policy = await booth.evaluate(
    `fetch('/index.html').then((r) => r.headers.get('content-security-policy'))`);
  const origin = policy.match(/frame-src (\S+);/)?.[1];
  if (!origin) throw new Error(`no frame-src in the booth's policy: ${policy}`);
  return new URL(origin);
}

// pages: { '/path': html } served as text/html; anything else answers JSON.
export async function startCloudServer(origin, pages = {}, { waitMs = 60000 } = {}) {
  const requests = [];
  const server = http.createServer((req, res) => {
    requests.push({ method: req.method, url: req.url, headers: req.headers });
    const cors = {
      'access-control-allow-origin': req.headers.origin ?? '*',
      'access-control-allow-headers': 'content-type, x-device-secret',
      'access-control-allow-methods': 'GET, POST',
    };
    if (req.method === 'OPTIONS') {
      res.writeHead(204, cors);
      res.end();
      return;
    }
    const path = req.url.split('?')[0];
    if (path in pages) {
      res.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
      res.end(pages[path]);
      return;
    }
    res.writeHead(200, { 'content-type': 'application/json', ...cors });
    res.end(JSON.stringify({ ok: true, path }));
  });
  const deadline = Date.now() + waitMs;
  for (;;) {
    try {
      await new Promise((done, fail) => {
        server.once('error', fail);
        server.listen(Number(origin.port || 80), origin.hostname, () => {
          server.off('error', fail);
          done();
        });
      });
      break;
    } catch (error) {
      if (error.code !== 'EADDRINUSE' || Date.now() > deadline) throw error;
      await sleep(500);
    }
  }
  return {
    requests,
    url: (path) => new URL(path, origin).href,
    close: () => new Promise((done) => { server.closeAllConnections?.(); server.close(done); }),
  };
}
