// A real HTTP server on loopback whose answer each test sets.
import { createServer } from 'node:http';

export async function startLoopbackServer() {
  const requests = [];
  let handler = (req, res) => res.end('{}');
  const server = createServer((req, res) => {
    let body = '';
    req.setEncoding('utf8');
    req.on('data', (chunk) => { body += chunk; });
    req.on('end', () => {
      const seen = { method: req.method, url: req.url, headers: req.headers, body };
      requests.push(seen);
      handler(req, res, seen);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    requests,
    answer(fn) { handler = fn; requests.length = 0; },
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}
