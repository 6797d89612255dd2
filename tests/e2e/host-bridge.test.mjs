// The page-to-host bridge of the real program: what the page may call, how
// answers and refusals look, and that no other page ever reaches it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { launchBooth, boothOrigin } from './lib/booth.mjs';
import { cloudOriginOf, startCloudServer } from './lib/host-test-server.mjs';

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
let booth;
before(async () => { booth = await launchBooth(); });
after(async () => { await booth?.close(); });

test('the page runs in hosted mode with the application identity', async () => {
  const seen = await booth.evaluate(`({ hosted: typeof globalThis.tavixHost?.invoke === 'function', app: tavixHost.app })`);
  assert.equal(seen.hosted, true);
  assert.equal(seen.app.name, 'Tavix学习舱');
  assert.equal(seen.app.identifier, 'com.velmo.durvo.cabin');
  assert.match(seen.app.version, /^\d+\.\d+\.\d+$/);
  assert.equal(seen.app.version, await booth.evaluate('window.TAVIX_CABIN_BUILD'));
});

test('commands answer with JSON; unknown names are refused with a bare text', async () => {
  const answers = await booth.evaluate(`(async () => {
    const settle = (p) => p.then((value) => ({ value }), (error) => ({ error, type: typeof error, message: error?.message }));
    return {
      load: await settle(tavixHost.invoke('load_cabin_activation')),
      loadNoArgs: await settle(tavixHost.invoke('load_cabin_activation', {})),
      upper: await settle(tavixHost.invoke('Load_cabin_activation')),
      unknown: await settle(tavixHost.invoke('delete_everything', {})),
      notText: await settle(tavixHost.invoke(42)),
    };
  })()`);
  assert.deepEqual(answers.load, { value: null }, 'nothing stored yet');
  assert.deepEqual(answers.loadNoArgs, { value: null });
  for (const key of ['upper', 'unknown', 'notText']) {
    assert.equal(answers[key].type, 'string', key);
    assert.equal(answers[key].message, undefined, `${key}: a bare text has no message`);
    assert.ok(answers[key].error.length > 0, key);
  }
  assert.match(answers.upper.error, /Load_cabin_activation/);
});

test('arguments that are not a JSON object get the argument failure naming the command', async () => {
  const NOT_OBJECT = '命令 save_cabin_activation 的参数必须是 JSON 对象';
  const NOT_JSON = '命令 save_cabin_activation 的参数无法转换为 JSON';
  const cases = [
    ['5', NOT_OBJECT],
    ['"text"', NOT_OBJECT],
    ['[]', NOT_OBJECT],
    ['{ activation: 10n }', NOT_JSON],
    ['{ activation: { deviceId: "\\ud800" } }', NOT_JSON],
    ['(() => { const cycle = {}; cycle.self = cycle; return cycle; })()', NOT_JSON],
    ['() => 1', NOT_JSON],
  ];
  const answers = await booth.evaluate(`(async () => {
    const settle = (p) => p.then((value) => ({ value }), (error) => ({ error }));
    return [${cases.map(([args]) => `await settle(tavixHost.invoke('save_cabin_activation', ${args}))`).join(', ')}];
  })()`);
  cases.forEach(([args, error], index) => assert.deepEqual(answers[index], { error }, args));
  assert.equal(await booth.evaluate(`tavixHost.invoke('load_cabin_activation')`), null, 'nothing was saved');
  // No arguments at all, undefined or null, are an empty object.
  assert.equal(await booth.evaluate(`tavixHost.invoke('load_cabin_activation', null)`), null);
});

test('a message larger than any command needs is refused before it is read', async () => {
  const answers = await booth.evaluate(`(async () => {
    const settle = (p) => p.then((value) => ({ value }), (error) => ({ error }));
    return {
      within: await settle(tavixHost.invoke('load_cabin_activation', { padding: 'x'.repeat(200 * 1024) })),
      over: await settle(tavixHost.invoke('load_cabin_activation', { padding: 'x'.repeat(300 * 1024) })),
      huge: await settle(tavixHost.invoke('x'.repeat(16 * 1024 * 1024))),
    };
  })()`);
  assert.deepEqual(answers, {
    within: { value: null },
    over: { error: '主机桥拒绝了调用：消息过大' },
    huge: { error: '主机桥拒绝了调用：消息过大' },
  });
});

test('a cross-origin frame cannot call a command', async (t) => {
  const origin = await cloudOriginOf(booth);
  if (origin.protocol !== 'http:') return t.skip(`cloud origin ${origin.origin} cannot be served by a loopback test server`);
  const cloud = await startCloudServer(origin, {
    '/framed': `<!doctype html><script>
      const report = (m) => parent.postMessage(m, '*');
      const channel = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tavixHost;
      report({ kind: 'loaded', hasHost: typeof window.tavixHost, hasChannel: Boolean(channel) });
      const attempts = [
        () => channel.postMessage({ kind: 'invoke', command: 'clear_cabin_activation', args: {} }),
        () => channel.postMessage({ kind: 'invoke', command: 'clear_cabin_activation', args: {}, secret: '' }),
        () => parent.tavixHost.invoke('clear_cabin_activation'),
      ];
      attempts.forEach((attempt, index) => {
        Promise.resolve().then(attempt).then(
          (value) => report({ kind: 'attempt', index, value: String(value) }),
          (error) => report({ kind: 'attempt', index, error: String(error) }));
      });
    </script>`,
  });
  t.after(() => cloud.close());

  const messages = await booth.evaluate(`new Promise((done) => {
    const seen = [];
    addEventListener('message', (event) => {
      seen.push({ origin: event.origin, ...event.data });
      if (seen.filter((m) => m.kind === 'attempt').length === 3) done(seen);
    });
    const frame = document.createElement('iframe');
    frame.src = ${JSON.stringify(cloud.url('/framed'))};
    document.body.append(frame);
    setTimeout(() => done(seen), 8000);
  })`, );
  const loaded = messages.find((m) => m.kind === 'loaded');
  assert.ok(loaded, 'the framed page loaded');
  assert.equal(loaded.hasHost, 'undefined', 'frames do not get tavixHost');
  const attempts = messages.filter((m) => m.kind === 'attempt').sort((a, b) => a.index - b.index);
  assert.equal(attempts.length, 3);
  for (const attempt of attempts) {
    const answered = attempt.value ?? attempt.error;
    assert.doesNotMatch(answered, /"ok":true/, `attempt ${attempt.index} was refused: ${answered}`);
  }
  assert.equal(loaded.hasChannel, false, 'frames do not see the host channel');
  assert.match(attempts[0].error, /TypeError/);
  assert.match(attempts[2].error, /SecurityError/);
});

test('a foreign top-level navigation is refused and the booth keeps its page', async (t) => {
  const origin = await cloudOriginOf(booth);
  const targets = ['https://example.invalid/', 'about:blank', 'data:text/html,<p>x</p>'];
  let cloud;
  if (origin.protocol === 'http:') {
    cloud = await startCloudServer(origin, { '/elsewhere': '<!doctype html><title>foreign</title>' });
    t.after(() => cloud.close());
    targets.unshift(cloud.url('/elsewhere'));
  }
  await booth.evaluate(`window.__stillHere = true`);
  for (const target of targets) {
    await booth.evaluate(`(location.href = ${JSON.stringify(target)}, true)`);
    await sleep(800);
    const url = await booth.url();
    assert.ok(url.startsWith(`${boothOrigin}/`), `${target}: the booth still shows ${url}`);
  }
  // A refused navigation that never left keeps the page as it was.
  assert.equal(await booth.evaluate('typeof tavixHost.invoke'), 'function');
  await booth.evaluate(`(window.open(${JSON.stringify(targets[0])}), true)`);
  await sleep(500);
  assert.ok((await booth.url()).startsWith(`${boothOrigin}/`));
});
