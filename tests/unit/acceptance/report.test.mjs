import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  normaliseAcceptanceRecord, defaultAcceptanceRecord, loadAcceptanceRecord, ACCEPTANCE_KEY,
} from '../../../web/interface/acceptance/record.js';
import {
  buildAcceptanceReport, buildAcceptanceSyncBody, reportStatus, progressText, reportFileText, reportFileName,
} from '../../../web/interface/acceptance/report.js';

const at = Date.UTC(2025, 0, 31, 8, 15, 30, 7);
const allPass = () => Object.fromEntries(Object.keys(defaultAcceptanceRecord())
  .map((k) => [k, k === 'updatedAt' ? null : 'pass']));

test('normalising keeps only known result words, a text updatedAt and the fixed member order', () => {
  const loaded = normaliseAcceptanceRecord({
    extra: 1, updatedAt: 5, rightChannel: 'passed', leftChannel: 'pass', calmSample: true, automaticSync: 'fail',
  });
  assert.equal(JSON.stringify(loaded),
    '{"leftChannel":"pass","rightChannel":"unknown","calmSample":"unknown","twoRoundsContinuous":"unknown",' +
    '"roundTwoMusic":"unknown","actualRunCompleted":"unknown","automaticSync":"fail","updatedAt":null}');
  assert.equal(normaliseAcceptanceRecord({ updatedAt: 'not a date' }).updatedAt, 'not a date');
  for (const value of [null, 3, 'pass', [], undefined]) {
    assert.deepEqual(normaliseAcceptanceRecord(value), defaultAcceptanceRecord(), JSON.stringify(value));
  }
});

test('loading: absent, unparsable or unreadable text gives the default record', () => {
  const store = (text) => ({ getItem: (k) => (k === ACCEPTANCE_KEY ? text : null) });
  assert.deepEqual(loadAcceptanceRecord(store(null)), defaultAcceptanceRecord());
  assert.deepEqual(loadAcceptanceRecord(store('{oops')), defaultAcceptanceRecord());
  assert.deepEqual(loadAcceptanceRecord({ getItem() { throw new Error('denied'); } }), defaultAcceptanceRecord());
  assert.equal(loadAcceptanceRecord(store('{"leftChannel":"pass"}')).leftChannel, 'pass');
});

test('status rule and progress over the eleven checks', () => {
  const record = allPass();
  const report = (changes, live = [true, true]) => buildAcceptanceReport({
    build: '0.5.13', record: { ...record, ...changes }, platformConnected: live[0], calmResourceReady: live[1], now: at,
  });
  const cases = [
    [report({}), 'completed', '11 / 11'],
    [report({ leftChannel: 'fail', rightChannel: 'unknown' }), 'failed', '9 / 11'],
    [report({ roundTwoMusic: 'unknown' }), 'locally_ready', '10 / 11'],
    [report({}, [false, null]), 'failed', '8 / 11'],
    [buildAcceptanceReport({ record: defaultAcceptanceRecord(), platformConnected: false, calmResourceReady: null, now: at }),
      'failed', '1 / 11'],
    [buildAcceptanceReport({ record: defaultAcceptanceRecord(), platformConnected: true, calmResourceReady: true, now: at }),
      'locally_ready', '4 / 11'],
  ];
  for (const [built, status, progress] of cases) {
    assert.equal(built.status, status);
    assert.equal(reportStatus(built.checks), status);
    assert.equal(progressText(built), progress);
  }
});

test('a missing build string is reported as "unknown", in the report and the sync body', () => {
  for (const build of [undefined, '', null]) {
    const report = buildAcceptanceReport({ build, record: defaultAcceptanceRecord(), platformConnected: null, calmResourceReady: null, now: at });
    assert.equal(report.build, 'unknown');
    assert.equal(buildAcceptanceSyncBody(report).clientBuild, 'unknown');
  }
});

test('sync body: six members in order, no status, product, client or boundary', () => {
  const report = buildAcceptanceReport({ build: '0.5.13', record: allPass(), platformConnected: true, calmResourceReady: false, now: at });
  const body = buildAcceptanceSyncBody(report);
  assert.deepEqual(Object.keys(body),
    ['reportScope', 'schemaVersion', 'checkedAt', 'clientBuild', 'checks', 'identityAndCredentialFieldsAbsent']);
  assert.equal(body.reportScope, 'target_hardware');
  assert.equal(body.schemaVersion, 'tavix-cabin-acceptance-v1');
  assert.equal(body.checkedAt, '2025-01-31T08:15:30.007Z');
  assert.deepEqual(body.checks, report.checks);
  assert.notEqual(body.checks, report.checks);
  assert.equal(body.identityAndCredentialFieldsAbsent, true);
  assert.equal(buildAcceptanceSyncBody({ ...report, identityAndCredentialFieldsAbsent: 'yes' }).identityAndCredentialFieldsAbsent, false);
});

test('exported file: exact bytes and a UTC-dated name', () => {
  const report = buildAcceptanceReport({
    build: '0.5.13', record: { ...defaultAcceptanceRecord(), leftChannel: 'pass' }, platformConnected: true, calmResourceReady: null, now: at,
  });
  const expected = [
    '{',
    '  "version": "tavix-cabin-acceptance-v1",',
    '  "status": "locally_ready",',
    '  "checkedAt": "2025-01-31T08:15:30.007Z",',
    '  "product": "Tavix",',
    '  "client": "Windows学习舱",',
    '  "build": "0.5.13",',
    '  "checks": {',
    '    "platformConnection": "pass",',
    '    "registeredCabinCredential": "pass",',
    '    "calmAudioResource": "unknown",',
    '    "exactTwoRoundContract": "pass",',
    '    "leftChannel": "pass",',
    '    "rightChannel": "unknown",',
    '    "calmSample": "unknown",',
    '    "twoRoundsContinuous": "unknown",',
    '    "roundTwoMusic": "unknown",',
    '    "actualRunCompleted": "unknown",',
    '    "automaticSync": "unknown"',
    '  },',
    '  "identityAndCredentialFieldsAbsent": true,',
    '  "boundary": "仅证明本机连接、耳机声道、两遍连续播放、第二遍舒缓音乐和自动回写的本次验收结果；不包含学生、机构、设备编号、激活密钥或学习效果。"',
    '}',
    '',
  ].join('\n');
  const text = reportFileText(report);
  assert.equal(text, expected);
  assert.ok(Buffer.from(text, 'utf8').includes(Buffer.from('学习舱', 'utf8')));
  assert.ok(!text.includes('\\u'));
  // 07:30 on 1 February in UTC+8 is still 31 January in UTC
  assert.equal(reportFileName(Date.parse('2025-02-01T07:30:00+08:00')), 'Tavix_学习舱验收_2025-01-31.json');
});
