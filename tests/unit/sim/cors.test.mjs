// Cross-origin access: the booth's origin and loopback pages are granted,
// everyone else is not.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { startSim } from './sim-harness.mjs';

let h;
let booth;
before(async () => {
  h = await startSim({ allowOrigins: ['https://booth.example.edu'] });
  booth = await h.enroll();
});
after(() => h.close());

const preflight = (origin, path = '/cabin-activations/redeem') => fetch(h.sim.apiBase + path, {
  method: 'OPTIONS',
  headers: { origin, 'access-control-request-method': 'POST', 'access-control-request-headers': 'content-type,x-device-secret' },
});

const allowed = ['tavix://localhost', 'http://127.0.0.1:5173', 'http://127.0.0.1', 'http://localhost:8080', 'https://booth.example.edu'];
const refused = ['https://evil.example', 'http://127.0.0.1.evil.example', 'http://127.0.0.1:80x', 'https://127.0.0.1:5173', 'null', 'tavix://localhost.evil'];

describe('preflight', () => {
  for (const origin of allowed) {
    test(`grants ${origin} the JSON content type and the device header`, async () => {
      const response = await preflight(origin, `/devices/${booth.deviceId}/handoffs`);
      assert.equal(response.status, 204);
      assert.equal(response.headers.get('access-control-allow-origin'), origin);
      assert.match(response.headers.get('access-control-allow-methods'), /\bPOST\b/);
      const headers = response.headers.get('access-control-allow-headers').split(',').map((s) => s.trim());
      assert.ok(headers.includes('content-type') && headers.includes('x-device-secret'));
    });
  }
  for (const origin of refused) {
    test(`refuses ${origin}`, async () => {
      const response = await preflight(origin);
      assert.equal(response.status, 403);
      assert.equal(response.headers.get('access-control-allow-origin'), null);
    });
  }
});

describe('answers', () => {
  test('reflect an allowed origin, also on error answers and faults', async () => {
    const origin = 'tavix://localhost';
    const ok = await h.device(booth, '/handoffs', { headers: { origin } });
    assert.equal(ok.headers.get('access-control-allow-origin'), origin);
    assert.match(ok.headers.get('vary'), /Origin/);
    const refusedCredential = await h.post(`/devices/${booth.deviceId}/handoffs`, { secret: 'nope', headers: { origin } });
    assert.equal(refusedCredential.status, 401);
    assert.equal(refusedCredential.headers.get('access-control-allow-origin'), origin);
    h.control.addFaults({ endpoint: 'createHandoff', kind: 'status', status: 500, times: 1 });
    const faulted = await h.device(booth, '/handoffs', { headers: { origin } });
    assert.equal(faulted.headers.get('access-control-allow-origin'), origin);
  });

  test('grant nothing to other origins', async () => {
    const response = await h.device(booth, '/handoffs', { headers: { origin: 'https://evil.example' } });
    assert.equal(response.headers.get('access-control-allow-origin'), null);
  });
});
