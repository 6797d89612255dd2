// Enrollment codes and device credentials of the simulated cloud.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { startSim } from './sim-harness.mjs';

let h;
before(async () => { h = await startSim(); });
after(() => h.close());

describe('enrollment codes', () => {
  test('look like the device centre prints them and last seven days', () => {
    const { code, expiresAt } = h.control.createEnrollmentCode();
    assert.equal(code.length, 48);
    assert.match(code, /^ZQ2(-[A-HJ-NP-Z2-9]{8}){5}$/);
    assert.equal(Date.parse(expiresAt) - h.now(), 7 * 24 * 3600 * 1000);
  });

  test('redeem once, forgiving blanks and lower case, into a usable enrollment record', async () => {
    const { code } = h.control.createEnrollmentCode({ deviceLabel: '一号舱', campusName: '南校区' });
    const first = await h.post('/cabin-activations/redeem', { body: h.redeemBody(`  ${code.toLowerCase()}\n`) });
    assert.equal(first.status, 201);
    const record = await first.json();
    assert.equal(record.apiBase, `${h.sim.origin}/api/v1`);
    assert.equal(record.wordLabUrl, `${h.sim.origin}/word-lab/`);
    assert.equal(record.deviceLabel, '一号舱');
    assert.equal(record.campusName, '南校区');
    for (const member of ['deviceId', 'deviceSecret', 'tenantName', 'campusId', 'activatedAt']) assert.equal(typeof record[member], 'string', member);

    const second = await h.post('/cabin-activations/redeem', { body: h.redeemBody(code) });
    assert.equal(second.status, 409);
    assert.equal((await second.json()).message, '激活码已被使用，请在设备中心重新生成');
  });

  test('unknown and expired codes are refused with their own status', async () => {
    const unknown = await h.post('/cabin-activations/redeem', { body: h.redeemBody(`ZQ2${'-ABCDEFGH'.repeat(5)}`) });
    assert.equal(unknown.status, 404);

    const { code } = h.control.createEnrollmentCode({ ttlMs: 60_000 });
    h.tick(60_000);
    const expired = await h.post('/cabin-activations/redeem', { body: h.redeemBody(code) });
    assert.equal(expired.status, 410);
    assert.equal((await expired.json()).message, '激活码已过期，请在设备中心重新生成');
  });

  test('a malformed redeem body lists every fault', async () => {
    const cases = [
      [{ activationCode: 'ZQ2-SHORT', installationId: 'tavix-inst-0001', clientBuild: '0.5.13' }, ['激活码格式不正确']],
      [{ activationCode: 'x', installationId: 'has space!', clientBuild: '' }, ['激活码格式不正确', '安装标识格式不正确', '客户端版本缺失']],
      [['not', 'an', 'object'], ['请求体必须是 JSON 对象']],
    ];
    for (const [body, messages] of cases) {
      const response = await h.post('/cabin-activations/redeem', { body });
      assert.equal(response.status, 400);
      assert.deepEqual((await response.json()).message, messages);
    }
  });

  test('a body that is not JSON is refused before any rule', async () => {
    const wrongType = await fetch(`${h.sim.apiBase}/cabin-activations/redeem`, { method: 'POST', headers: { 'content-type': 'text/plain' }, body: '{}' });
    assert.equal(wrongType.status, 415);
    const broken = await fetch(`${h.sim.apiBase}/cabin-activations/redeem`, { method: 'POST', headers: { 'content-type': 'application/json' }, body: '{"activationCode":' });
    assert.equal(broken.status, 400);
  });
});

describe('device credential', () => {
  test('every device endpoint refuses a missing, wrong, foreign or revoked secret', async () => {
    const booth = await h.enroll();
    const other = await h.enroll();
    const revoked = await h.enroll();
    h.control.revokeDevice(revoked.deviceId);
    const paths = ['/handoffs', '/handoffs/hof_x/consume', '/listening-sessions/recover', '/listening-sessions/lsn_x/heartbeat',
      '/listening-sessions/lsn_x/complete', '/listening-sessions/lsn_x/cancel', '/cabin-acceptance-reports'];
    const credentials = [
      ['missing', booth, undefined],
      ['empty', booth, ''],
      ['wrong', booth, booth.deviceSecret.slice(0, -1) + (booth.deviceSecret.endsWith('A') ? 'B' : 'A')],
      ['another booth', booth, other.deviceSecret],
      ['revoked', revoked, revoked.deviceSecret],
      ['unknown device', { deviceId: 'cab-000000000000' }, booth.deviceSecret],
    ];
    for (const path of paths) {
      for (const [label, record, secret] of credentials) {
        const response = await h.post(`/devices/${record.deviceId}${path}`, { secret });
        assert.equal(response.status, 401, `${label} on ${path}`);
        assert.equal((await response.json()).message, '设备凭据无效或设备已停用');
      }
    }
    assert.equal((await h.device(booth, '/handoffs')).status, 201);
  });

  test('a code made for an existing device re-enrolls it and retires the old secret', async () => {
    const booth = await h.enroll();
    const again = await h.enroll({ deviceId: booth.deviceId });
    assert.equal(again.deviceId, booth.deviceId);
    assert.notEqual(again.deviceSecret, booth.deviceSecret);
    assert.equal((await h.device(booth, '/handoffs')).status, 401);
    assert.equal((await h.device(again, '/handoffs')).status, 201);
  });

  test('device ids with blanks and slashes travel percent-encoded in the path', async () => {
    const booth = await h.enroll({ deviceId: 'cab 07/north' });
    const response = await h.post('/devices/cab%2007%2Fnorth/handoffs', { secret: booth.deviceSecret });
    assert.equal(response.status, 201);
  });

  test('the state dump holds no secret', async () => {
    const booth = await h.enroll();
    const dump = JSON.stringify(h.control.state()) + JSON.stringify(h.control.requests());
    assert.ok(!dump.includes(booth.deviceSecret));
    assert.ok(h.control.state().devices.every((d) => !('secretDigest' in d)));
  });
});

