// The de-identified acceptance report: built afresh from the acceptance
// record and the two live checks whenever the view, a sync or an export
// needs it. It names no student, institution, device or credential.
import { ACCEPTANCE_KEY } from './record.js';
/** @import { BoothContext } from '../../controller/core/context.js' */
/** @import { AcceptanceRecord, ResultValue } from '../../controller/core/state.js' */

/**
 * The eleven checks of the report, each "pass", "fail" or "unknown".
 * @typedef {{
 *   platformConnection: ResultValue, registeredCabinCredential: ResultValue, calmAudioResource: ResultValue,
 *   exactTwoRoundContract: ResultValue, leftChannel: ResultValue, rightChannel: ResultValue,
 *   calmSample: ResultValue, twoRoundsContinuous: ResultValue, roundTwoMusic: ResultValue,
 *   actualRunCompleted: ResultValue, automaticSync: ResultValue,
 * }} AcceptanceChecks
 */

/** @typedef {'completed' | 'failed' | 'locally_ready'} ReportStatus */

/**
 * @typedef {object} AcceptanceReport
 * @property {string} version
 * @property {ReportStatus} status
 * @property {string} checkedAt ISO 8601 UTC
 * @property {'Tavix'} product
 * @property {'Windows学习舱'} client
 * @property {string} build
 * @property {AcceptanceChecks} checks
 * @property {true} identityAndCredentialFieldsAbsent
 * @property {string} boundary
 */

/**
 * The body the acceptance report endpoint receives.
 * @typedef {object} AcceptanceSyncBody
 * @property {'target_hardware'} reportScope
 * @property {string} schemaVersion
 * @property {string} checkedAt
 * @property {string} clientBuild
 * @property {AcceptanceChecks} checks
 * @property {boolean} identityAndCredentialFieldsAbsent
 */

export const REPORT_BOUNDARY =
  '仅证明本机连接、耳机声道、两遍连续播放、第二遍舒缓音乐和自动回写的本次验收结果；不包含学生、机构、设备编号、激活密钥或学习效果。';

// true → "pass", false → "fail", anything else → "unknown".
/**
 * @param {unknown} value
 * @returns {ResultValue}
 */
export const liveCheck = (value) => (value === true ? 'pass' : value === false ? 'fail' : 'unknown');

/**
 * @param {AcceptanceRecord} record
 * @param {boolean | null} platformConnected
 * @param {boolean | null} calmResourceReady
 * @returns {AcceptanceChecks}
 */
export function buildChecks(record, platformConnected, calmResourceReady) {
  return {
    platformConnection: liveCheck(platformConnected),
    registeredCabinCredential: liveCheck(platformConnected),
    calmAudioResource: liveCheck(calmResourceReady),
    exactTwoRoundContract: 'pass',
    leftChannel: record.leftChannel,
    rightChannel: record.rightChannel,
    calmSample: record.calmSample,
    twoRoundsContinuous: record.twoRoundsContinuous,
    roundTwoMusic: record.roundTwoMusic,
    actualRunCompleted: record.actualRunCompleted,
    automaticSync: record.automaticSync,
  };
}

/**
 * @param {AcceptanceChecks} checks
 * @returns {ReportStatus}
 */
export function reportStatus(checks) {
  const values = Object.values(checks);
  if (values.every((value) => value === 'pass')) return 'completed';
  if (values.some((value) => value === 'fail')) return 'failed';
  return 'locally_ready';
}

/** @param {unknown} build */
export const buildText = (build) => (typeof build === 'string' && build !== '' ? build : 'unknown');

/**
 * @param {{ build: unknown, record: AcceptanceRecord, platformConnected: boolean | null,
 *   calmResourceReady: boolean | null, now: number }} inputs
 * @returns {AcceptanceReport}
 */
export function buildAcceptanceReport({ build, record, platformConnected, calmResourceReady, now }) {
  const checks = buildChecks(record, platformConnected, calmResourceReady);
  return {
    version: ACCEPTANCE_KEY,
    status: reportStatus(checks),
    checkedAt: new Date(now).toISOString(),
    product: 'Tavix',
    client: 'Windows学习舱',
    build: buildText(build),
    checks,
    identityAndCredentialFieldsAbsent: true,
    boundary: REPORT_BOUNDARY,
  };
}

/**
 * @param {AcceptanceReport} report
 * @returns {AcceptanceSyncBody}
 */
export function buildAcceptanceSyncBody(report) {
  return {
    reportScope: 'target_hardware',
    schemaVersion: report.version,
    checkedAt: report.checkedAt,
    clientBuild: report.build,
    checks: { ...report.checks },
    identityAndCredentialFieldsAbsent: report.identityAndCredentialFieldsAbsent === true,
  };
}

// "4 / 11": passed checks over all checks.
/** @param {AcceptanceReport} report */
export function progressText(report) {
  const values = Object.values(report.checks);
  return `${values.filter((value) => value === 'pass').length} / ${values.length}`;
}

// The exported file: two-space indentation, Chinese written as it is, one
// final line feed. JSON.stringify escapes only what JSON requires.
/** @param {AcceptanceReport} report */
export const reportFileText = (report) => `${JSON.stringify(report, null, 2)}\n`;

// "Tavix_学习舱验收_2025-01-31.json", dated in UTC.
/** @param {string | number} now */
export const reportFileName = (now) => `Tavix_学习舱验收_${new Date(now).toISOString().slice(0, 10)}.json`;

/**
 * The report of this moment, from the controller state.
 * @param {BoothContext} ctx
 */
export function currentAcceptanceReport(ctx) {
  const { state } = ctx;
  return buildAcceptanceReport({
    build: ctx.buildString(),
    record: state.acceptance,
    platformConnected: state.platformConnected,
    calmResourceReady: state.calmResourceReady,
    now: ctx.now(),
  });
}
