// What an acceptance sync body must hold: the de-identified summary of the
// booth's device acceptance, eleven checks each "pass", "fail" or "unknown".
import { brokenRules, isNonEmptyText, isObject } from './body-rules.mjs';

export const ACCEPTANCE_CHECKS = [
  'platformConnection', 'registeredCabinCredential', 'calmAudioResource', 'exactTwoRoundContract',
  'leftChannel', 'rightChannel', 'calmSample', 'twoRoundsContinuous', 'roundTwoMusic',
  'actualRunCompleted', 'automaticSync',
];
const resultValues = new Set(['pass', 'fail', 'unknown']);
const isoUtcMillis = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/;

const rules = [
  [(b) => b.reportScope === 'target_hardware', 'reportScope 必须为 target_hardware'],
  [(b) => b.schemaVersion === 'tavix-cabin-acceptance-v1', 'schemaVersion 不受支持'],
  [(b) => typeof b.checkedAt === 'string' && isoUtcMillis.test(b.checkedAt) && !Number.isNaN(Date.parse(b.checkedAt)), 'checkedAt 必须为 UTC 时间'],
  [(b) => isNonEmptyText(b.clientBuild), 'clientBuild 缺失'],
  [(b) => isObject(b.checks) && ACCEPTANCE_CHECKS.every((name) => resultValues.has(b.checks[name])), 'checks 必须包含十一项验收结果'],
  [(b) => typeof b.identityAndCredentialFieldsAbsent === 'boolean', 'identityAndCredentialFieldsAbsent 必须为布尔值'],
];

export function acceptanceReportProblems(body) {
  if (!isObject(body)) return ['请求体必须是 JSON 对象'];
  return brokenRules(body, rules);
}

// The status the back office shows for a report, by the booth's own rule.
export function acceptanceStatus(checks) {
  const values = ACCEPTANCE_CHECKS.map((name) => checks[name]);
  if (values.every((v) => v === 'pass')) return 'completed';
  if (values.includes('fail')) return 'failed';
  return 'locally_ready';
}
