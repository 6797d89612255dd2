// The embedded assets as the real web view gets them: lookup fallbacks,
// MIME types and the content security policy it enforces.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launchBooth, boothOrigin } from './lib/booth.mjs';
import { cloudOriginOf, startCloudServer } from './lib/host-test-server.mjs';

let booth;
before(async () => { booth = await launchBooth(); });
after(async () => { await booth?.close(); });

const head = (path) => booth.evaluate(`fetch(${JSON.stringify(path)}).then(async (r) => ({
  status: r.status, type: r.headers.get('content-type'), policy: r.headers.get('content-security-policy'), text: await r.text() }))`);

test('requests resolve with the fallbacks; query and fragment are ignored', async () => {
  const index = await head('/index.html');
  assert.equal(index.type, 'text/html');
  assert.match(index.policy, /^default-src 'self'; connect-src 'self' https: http:\/\/127\.0\.0\.1:\*; frame-src \S+; media-src 'self' \S+ blob:; img-src 'self' data:; style-src 'self' 'unsafe-inline'; script-src 'self'( 'sha256-[A-Za-z0-9+/]{43}=')+$/);

  // Escapes that do not decode name no asset either.
  for (const path of ['/', '/visual/bluewhite.js', '/no/such/page', '/%zz', '/%ff', '/%00']) {
    const answer = await head(path);
    assert.equal(answer.type, 'text/html', path);
    assert.equal(answer.text, index.text, `${path} answers with the start page`);
    assert.equal(answer.policy, index.policy, path);
  }
  const themed = await head('/bluewhite.js?v=20261029-bluewhite-v1');
  assert.equal(themed.type, 'text/javascript');
  assert.equal(themed.text, (await head('/bluewhite.js')).text);
  assert.equal((await head('/bluewhite.css?v=20261029-bluewhite-v1')).type, 'text/css');
  assert.equal((await head('/neural-brain.webp')).type, 'image/webp');
  assert.equal((await head('/qa-login')).type, 'text/html');
});

test('an inline script without its hash is refused; the training preview runs its own', async () => {
  const added = await booth.evaluate(`new Promise((done) => {
    let violation = null;
    document.addEventListener('securitypolicyviolation', (event) => { violation = event.effectiveDirective; });
    const script = document.createElement('script');
    script.textContent = 'window.__inlineRan = true;';
    document.body.append(script);
    setTimeout(() => done({ ran: window.__inlineRan === true, violation }), 300);
  })`);
  assert.deepEqual(added, { ran: false, violation: 'script-src-elem' });

  await booth.evaluate(`(location.href = '${boothOrigin}/qa-training.html', true)`);
  await booth.waitForEvent('load', (event) => event.uri.endsWith('/qa-training.html'));
  const screens = await booth.waitFor(`document.readyState === 'complete' && {
    training: !document.getElementById('training').classList.contains('hidden'),
    waiting: !document.getElementById('waiting').classList.contains('hidden'),
  }`);
  assert.deepEqual(screens, { training: true, waiting: false });
  await booth.evaluate(`(location.href = '${boothOrigin}/index.html', true)`);
  await booth.waitFor(`location.pathname === '/index.html' && document.readyState === 'complete'`);
});

test('the page may frame and reach the cloud origin and loopback, nothing else', async (t) => {
  const origin = await cloudOriginOf(booth);
  if (origin.protocol !== 'http:') return t.skip(`cloud origin ${origin.origin} cannot be served by a loopback test server`);
  const cloud = await startCloudServer(origin, {
    '/word-lab/': `<!doctype html><script>parent.postMessage({ framed: location.href }, '*');</script>`,
  });
  t.after(() => cloud.close());

  const fetched = await booth.evaluate(`fetch(${JSON.stringify(cloud.url('/api/v1/device/heartbeat'))}, {
    method: 'POST', headers: { 'content-type': 'application/json', 'x-device-secret': 'probe' }, body: '{}',
  }).then((r) => r.json())`);
  assert.deepEqual(fetched, { ok: true, path: '/api/v1/device/heartbeat' });
  const post = cloud.requests.find((r) => r.method === 'POST');
  assert.equal(post.headers.origin, boothOrigin);
  assert.equal(post.headers['x-device-secret'], 'probe');

  // Plain http to anything but 127.0.0.1 is refused.
  const localhost = await booth.evaluate(`new Promise((done) => {
    let violation = null;
    document.addEventListener('securitypolicyviolation', (event) => { violation = event.effectiveDirective; });
    fetch('http://localhost:${origin.port}/x').then(() => done({ loaded: true, violation }), () => done({ loaded: false, violation }));
  })`);
  assert.deepEqual(localhost, { loaded: false, violation: 'connect-src' });

  const frames = await booth.evaluate(`new Promise((done) => {
    const framed = [];
    const violations = [];
    addEventListener('message', (event) => framed.push(event.data.framed));
    document.addEventListener('securitypolicyviolation', (event) => violations.push(event.effectiveDirective));
    for (const src of [${JSON.stringify(cloud.url('/word-lab/?x=1'))}, '${boothOrigin}/qa-login.html']) {
      const frame = document.createElement('iframe');
      frame.src = src;
      document.body.append(frame);
    }
    setTimeout(() => done({ framed, violations }), 2500);
  })`);
  assert.deepEqual(frames.framed, [cloud.url('/word-lab/?x=1')]);
  assert.deepEqual(frames.violations, ['frame-src']);
});
