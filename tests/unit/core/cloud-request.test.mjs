import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cloudRequest, deviceRequest } from '../../../web/controller/core/cloud-request.js';
import { fakeClock, settle } from '../lib/fake-clock.mjs';
import { startLoopbackServer } from '../lib/loopback-server.mjs';

const UNREACHABLE = '未能连接云端，请检查网络；若网页可打开，请联系安装调试人员核对连接配置';
const INCOMPLETE = '云端响应不完整，操作结果尚未确认，请稍后重试';

let server;
before(async () => { server = await startLoopbackServer(); });
after(() => server.close());

async function untilRequestArrives() {
  while (server.requests.length === 0) await settle(1);
}

function request(path, options = {}, clock = fakeClock()) {
  return cloudRequest(`${server.origin}/api/v1`, path, { timers: clock.timers, ...options });
}

// Asserts the failure carries exactly the given message, code and status.
async function failsWith(promise, { message, code, status }) {
  const error = await promise.then(() => assert.fail('request succeeded'), (e) => e);
  assert.equal(error.message, message);
  assert.equal(error.code, code);
  assert.equal(error.status, status);
}

describe('cloud request: answers', () => {
  const rows = [
    { name: 'a JSON object is the result', status: 200, body: '{"ok":true}', result: { ok: true } },
    { name: 'a JSON array is the result', status: 201, body: '[1,2]', result: [1, 2] },
    { name: '2xx with an empty body', status: 200, body: '', failure: { message: INCOMPLETE } },
    { name: '2xx with a body that is not JSON', status: 200, body: '<html>ok</html>', failure: { message: INCOMPLETE } },
    { name: '2xx with JSON null', status: 200, body: 'null', failure: { message: INCOMPLETE } },
    { name: '2xx with a JSON number', status: 200, body: '7', failure: { message: INCOMPLETE } },
    { name: '2xx with a JSON text', status: 200, body: '"fine"', failure: { message: INCOMPLETE } },
    { name: '2xx with a JSON boolean', status: 200, body: 'true', failure: { message: INCOMPLETE } },
    { name: '204 without a body', status: 204, body: '', failure: { message: INCOMPLETE } },
    { name: '409 with a text message', status: 409, body: '{"message":"尚未领取"}', failure: { message: '尚未领取', status: 409 } },
    { name: '400 with a message array', status: 400, body: '{"message":["激活码无效","请重新生成"]}', failure: { message: '激活码无效；请重新生成', status: 400 } },
    { name: '500 with an HTML body', status: 500, body: '<h1>oops</h1>', failure: { message: '请求失败 500', status: 500 } },
    { name: '401 with an empty message', status: 401, body: '{"message":""}', failure: { message: '请求失败 401', status: 401 } },
    { name: '422 with an empty message array', status: 422, body: '{"message":[]}', failure: { message: '请求失败 422', status: 422 } },
    { name: '403 with a numeric message', status: 403, body: '{"message":42}', failure: { message: '请求失败 403', status: 403 } },
    { name: '404 with a JSON array body', status: 404, body: '["x"]', failure: { message: '请求失败 404', status: 404 } },
  ];
  for (const row of rows) {
    test(row.name, async () => {
      server.answer((req, res) => { res.writeHead(row.status, { 'content-type': 'application/json' }); res.end(row.body); });
      const clock = fakeClock();
      const outcome = request('/x', { method: 'POST' }, clock);
      if (row.failure) await failsWith(outcome, row.failure);
      else assert.deepEqual(await outcome, row.result);
      assert.deepEqual(clock.pending(), [], 'the time-out timer is stopped');
    });
  }

  test('a 2xx answer whose body breaks off is incomplete', async () => {
    server.answer((req, res) => {
      res.writeHead(200, { 'content-type': 'application/json', 'content-length': '100' });
      res.write('{"handoffId":');
      setImmediate(() => res.socket.destroy());
    });
    await failsWith(request('/x', { method: 'POST' }), { message: INCOMPLETE });
  });
});

describe('cloud request: no answer', () => {
  test('a redirect is refused, not followed', async () => {
    server.answer((req, res) => {
      if (req.url.endsWith('/moved')) { res.writeHead(200); res.end('{"followed":true}'); return; }
      res.writeHead(302, { location: '/api/v1/moved' });
      res.end();
    });
    await failsWith(request('/x', { method: 'POST' }), { message: UNREACHABLE });
    assert.deepEqual(server.requests.map((r) => r.url), ['/api/v1/x']);
  });

  test('a refused connection', async () => {
    const closed = await startLoopbackServer();
    await closed.close();
    const outcome = cloudRequest(closed.origin, '/x', { method: 'POST', timers: fakeClock().timers });
    await failsWith(outcome, { message: UNREACHABLE });
  });

  test('an unusable URL', async () => {
    await failsWith(cloudRequest('not a url', '/x', { timers: fakeClock().timers }), { message: UNREACHABLE });
  });
});

describe('cloud request: time-out and cancel', () => {
  test('no answer within the default 12 s: time-out; the late answer is ignored', async () => {
    let answerLate;
    server.answer((req, res) => { answerLate = () => { res.writeHead(200); res.end('{"late":true}'); }; });
    const clock = fakeClock();
    const outcome = request('/slow', { method: 'POST' }, clock);
    await untilRequestArrives();
    assert.deepEqual(clock.pending(), [{ delay: 12000, every: 0 }]);
    clock.fire(12000);
    await failsWith(outcome, { message: '连接超时，操作结果尚未确认，请核对后再操作', code: 'REQUEST_TIMEOUT' });
    answerLate();
    await settle();
  });

  test('the time-out also bounds reading the body', async () => {
    server.answer((req, res) => { res.writeHead(200, { 'content-type': 'application/json' }); res.write('{"a":'); });
    const clock = fakeClock();
    const outcome = request('/slow-body', { method: 'POST', timeout: 5000 }, clock);
    await untilRequestArrives();
    await settle();
    clock.fire(5000);
    await failsWith(outcome, { message: '连接超时，操作结果尚未确认，请核对后再操作', code: 'REQUEST_TIMEOUT' });
  });

  test('a cancel signal fired during the request', async () => {
    server.answer(() => {});
    const cancel = new AbortController();
    const clock = fakeClock();
    const outcome = request('/x', { method: 'POST', signal: cancel.signal }, clock);
    await untilRequestArrives();
    cancel.abort();
    await failsWith(outcome, { message: '请求已取消；如已提交操作，请先核对结果', code: 'REQUEST_CANCELLED' });
    assert.deepEqual(clock.pending(), []);
  });

  test('a cancel signal fired before the request: nothing is sent', async () => {
    server.answer((req, res) => res.end('{}'));
    const cancel = new AbortController();
    cancel.abort();
    await failsWith(request('/x', { method: 'POST', signal: cancel.signal }),
      { message: '请求已取消；如已提交操作，请先核对结果', code: 'REQUEST_CANCELLED' });
    await settle();
    assert.equal(server.requests.length, 0);
  });

  test('an abort the guard did not raise', async () => {
    server.answer(() => {});
    const transport = (url, init) => {
      const own = new AbortController();
      untilRequestArrives().then(() => own.abort());
      return fetch(url, { ...init, signal: own.signal });
    };
    await failsWith(request('/x', { method: 'POST', transport }), { message: '连接超时，请检查网络后重试' });
  });

  for (const timeout of [0, 120001, 1.5, '12000', -5]) {
    test(`timeout ${JSON.stringify(timeout)} is refused before any request`, async () => {
      server.answer((req, res) => res.end('{}'));
      const error = await request('/x', { method: 'POST', timeout }).catch((e) => e);
      assert.ok(error instanceof RangeError);
      assert.equal(error.message, 'invalid request timeout');
      await settle();
      assert.equal(server.requests.length, 0);
    });
  }

  test('timeout bounds 1 and 120000 are allowed', async () => {
    server.answer((req, res) => res.end('{}'));
    for (const timeout of [1, 120000]) assert.deepEqual(await request('/x', { timeout }), {});
  });
});

describe('cloud request: what is sent', () => {
  test('trailing slashes of the base are dropped at the seam', async () => {
    server.answer((req, res) => res.end('{}'));
    await cloudRequest(`${server.origin}/api/v1///`, '/devices/a/handoffs', { method: 'POST', timers: fakeClock().timers });
    assert.equal(server.requests[0].url, '/api/v1/devices/a/handoffs');
    assert.equal(server.requests[0].method, 'POST');
  });

  test('a body gets a JSON content type; no body, none', async () => {
    server.answer((req, res) => res.end('{}'));
    await request('/with', { method: 'POST', body: '{"a":1}' });
    await request('/without', { method: 'POST' });
    const [withBody, withoutBody] = server.requests;
    assert.equal(withBody.headers['content-type'], 'application/json');
    assert.equal(withBody.body, '{"a":1}');
    assert.equal(withoutBody.headers['content-type'], undefined);
  });

  test("a caller's own content type stays, whatever its letter case", async () => {
    server.answer((req, res) => res.end('{}'));
    await request('/x', { method: 'POST', body: 'hello', headers: { 'Content-Type': 'text/plain' } });
    assert.equal(server.requests[0].headers['content-type'], 'text/plain');
  });

  test('the device secret replaces a caller value; an empty secret sends nothing', async () => {
    server.answer((req, res) => res.end('{}'));
    await request('/x', { method: 'POST', deviceSecret: 's3cret', headers: { 'X-Device-Secret': 'other' } });
    await request('/y', { method: 'POST', deviceSecret: '' });
    assert.equal(server.requests[0].headers['x-device-secret'], 's3cret');
    assert.equal(server.requests[1].headers['x-device-secret'], undefined);
  });

  test("the device request uses the enrolled booth's base and credential", async () => {
    server.answer((req, res) => res.end('{"ok":1}'));
    const clock = fakeClock();
    const ctx = {
      state: { config: { apiBase: `${server.origin}/api/v1/`, deviceSecret: 'dev-secret' } },
      fetch: (...args) => fetch(...args),
      timers: clock.timers,
    };
    assert.deepEqual(await deviceRequest(ctx, '/devices/d1/handoffs', { method: 'POST' }), { ok: 1 });
    assert.equal(server.requests[0].url, '/api/v1/devices/d1/handoffs');
    assert.equal(server.requests[0].headers['x-device-secret'], 'dev-secret');
  });
});
