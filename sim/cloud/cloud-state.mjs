// The stand-in cloud's memory and rules: enrollment codes, devices, handoffs,
// claims, listening sessions, assignments and acceptance reports. Pure state
// and logic over an injected clock and random source; the HTTP layer maps
// requests onto these operations and CloudError onto error answers.
import { acceptanceReportProblems, acceptanceStatus } from './acceptance-report-rules.mjs';
import { badRequest, conflict, gone, notFound, unauthorized } from './cloud-error.mjs';
import { completionBodyProblems } from './completion-rules.mjs';
import { digestSecret, secretMatches } from './device-secret.mjs';
import { normaliseEnrollmentCode } from './enrollment-code.mjs';
import { createIdentifiers } from './identifiers.mjs';
import { redeemBodyProblems } from './redeem-rules.mjs';

export const ENROLLMENT_CODE_TTL_MS = 7 * 24 * 60 * 60 * 1000;
export const HANDOFF_TTL_MS = 90 * 1000;

// States an assignment passes through. The booth accepts the last four as a
// completion and "ready_for_listening" as the state after an abort.
export const ASSIGNMENT_STATES = [
  'ready_for_listening', 'listening_in_progress',
  'listening_completed', 'exam_uploaded', 'coach_confirmed', 'completed',
];
const COMPLETED_STATES = new Set(ASSIGNMENT_STATES.slice(2));

const iso = (ms) => new Date(ms).toISOString();

export function createCloudState({
  now = Date.now,
  randomBytes,
  publicOrigin,
  lessons,
  handoffTtlMs = HANDOFF_TTL_MS,
  enrollmentCodeTtlMs = ENROLLMENT_CODE_TTL_MS,
}) {
  const ids = createIdentifiers(randomBytes);
  // The origin the booth reaches this cloud at; known once the server listens.
  const originNow = typeof publicOrigin === 'function' ? publicOrigin : () => publicOrigin;
  let codes, devices, handoffs, sessions, assignments, reports, deviceCount;

  function reset() {
    codes = new Map();
    devices = new Map();
    handoffs = new Map();
    sessions = new Map();
    assignments = new Map();
    reports = [];
    deviceCount = 0;
  }
  reset();

  // ---- enrollment ---------------------------------------------------------

  function createEnrollmentCode(options = {}) {
    const createdAt = now();
    const ttl = Number.isFinite(options.ttlMs) ? options.ttlMs : enrollmentCodeTtlMs;
    const code = ids.enrollmentCode();
    deviceCount += 1;
    const labels = {
      deviceLabel: options.deviceLabel ?? `学习舱 ${String(deviceCount).padStart(2, '0')}`,
      tenantName: options.tenantName ?? '示范职业技术学院',
      campusName: options.campusName ?? '北校区',
      campusId: options.campusId ?? 'campus-north',
    };
    codes.set(code, {
      code, createdAt, expiresAt: createdAt + ttl, usedAt: null,
      deviceId: options.deviceId ?? null, labels,
    });
    return { code, expiresAt: iso(createdAt + ttl) };
  }

  function redeem(body) {
    const problems = redeemBodyProblems(body);
    if (problems.length) throw badRequest(problems);
    const code = codes.get(normaliseEnrollmentCode(body.activationCode));
    if (!code) throw notFound('激活码无效，请核对后重新输入');
    if (code.usedAt !== null) throw conflict('激活码已被使用，请在设备中心重新生成');
    if (now() >= code.expiresAt) throw gone('激活码已过期，请在设备中心重新生成');
    code.usedAt = now();

    // A code made for an existing device re-enrolls it with a new secret;
    // the old secret stops working.
    const deviceId = code.deviceId ?? ids.deviceId();
    const deviceSecret = ids.deviceSecret();
    const activatedAt = iso(now());
    devices.set(deviceId, {
      deviceId, secretDigest: digestSecret(deviceSecret), ...code.labels,
      installationId: body.installationId, clientBuild: body.clientBuild,
      activatedAt, revokedAt: null,
    });
    return {
      deviceId,
      deviceSecret,
      apiBase: `${originNow()}/api/v1`,
      wordLabUrl: `${originNow()}/word-lab/`,
      deviceLabel: code.labels.deviceLabel,
      tenantName: code.labels.tenantName,
      campusName: code.labels.campusName,
      campusId: code.labels.campusId,
      activatedAt,
    };
  }

  // Every device endpoint starts here. Unknown devices and wrong secrets get
  // the same answer, so the answer tells nothing about which ids exist.
  function authenticate(deviceId, presentedSecret) {
    const device = devices.get(deviceId);
    const ok = device ? secretMatches(presentedSecret, device.secretDigest) : secretMatches(presentedSecret, digestSecret(''));
    if (!device || !ok || device.revokedAt !== null) throw unauthorized();
    return device;
  }

  function revokeDevice(deviceId) {
    const device = devices.get(deviceId);
    if (!device) return false;
    device.revokedAt ??= now();
    return true;
  }

  // ---- handoffs and claims -------------------------------------------------

  function releaseSession(session, status = 'released') {
    if (session.status !== 'open') return;
    session.status = status;
    session.endedAt = now();
    const assignment = assignments.get(session.assignmentId);
    if (assignment && !COMPLETED_STATES.has(assignment.state)) setAssignmentState(assignment.id, 'ready_for_listening');
  }

  function createHandoff(device) {
    // One QR code per booth at a time: a new code retires the previous ones,
    // and a claim that the booth never picked up is released.
    for (const handoff of handoffs.values()) {
      if (handoff.deviceId !== device.deviceId) continue;
      if (handoff.status === 'open') handoff.status = 'superseded';
      if (handoff.status === 'claimed') {
        handoff.status = 'superseded';
        releaseSession(sessions.get(handoff.listeningSessionId));
      }
    }
    const createdAt = now();
    const handoff = {
      handoffId: ids.handoffId(),
      deviceId: device.deviceId,
      qrPayload: 'ZQ1:' + ids.claimToken(),
      createdAt,
      expiresAt: createdAt + handoffTtlMs,
      status: 'open',
      listeningSessionId: null,
    };
    handoffs.set(handoff.handoffId, handoff);
    return { handoffId: handoff.handoffId, qrPayload: handoff.qrPayload, expiresAt: iso(handoff.expiresAt) };
  }

  function deviceHandoff(device, handoffId) {
    const handoff = handoffs.get(handoffId);
    if (!handoff || handoff.deviceId !== device.deviceId) throw notFound('二维码不存在');
    return handoff;
  }

  function consumeHandoff(device, handoffId) {
    const handoff = deviceHandoff(device, handoffId);
    switch (handoff.status) {
      case 'open':
        if (now() >= handoff.expiresAt) throw gone('二维码已过期，请刷新');
        throw conflict('等待学生扫码');
      case 'claimed': {
        handoff.status = 'consumed';
        const session = sessions.get(handoff.listeningSessionId);
        session.deliveredAt = now();
        return structuredClone(session.snapshot);
      }
      case 'consumed': throw gone('二维码已被使用');
      default: throw gone('二维码已失效，请刷新');
    }
  }

  function currentHandoff() {
    let latest = null;
    for (const handoff of handoffs.values()) {
      if (handoff.status === 'open' && now() < handoff.expiresAt && (!latest || handoff.createdAt >= latest.createdAt)) latest = handoff;
    }
    return latest;
  }

  function findHandoffForClaim({ handoffId, qrPayload }) {
    if (handoffId) return handoffs.get(handoffId) ?? null;
    if (qrPayload) return [...handoffs.values()].find((h) => h.qrPayload === qrPayload) ?? null;
    return currentHandoff();
  }

  // What a student's app does after scanning: bind the handoff to one of the
  // student's assignments with the lesson of that assignment.
  function claim(options = {}) {
    const handoff = findHandoffForClaim(options);
    if (!handoff) throw notFound(options.handoffId || options.qrPayload ? '二维码不存在' : '当前没有可认领的二维码');
    if (handoff.status !== 'open') throw conflict('二维码已被认领或已失效');
    if (now() >= handoff.expiresAt) throw gone('二维码已过期，请刷新');
    const kind = options.lesson ?? 'chinese';
    const lesson = lessons.get(kind);
    if (!lesson) throw badRequest([`未知的课程类型：${kind}`]);

    const assignmentId = options.assignmentId ?? ids.assignmentId();
    const listeningSessionId = ids.listeningSessionId();
    const studentDisplayName = options.studentName ?? '测试学生';
    const snapshot = {
      listeningSessionId,
      assignmentId,
      ...lesson.envelope(),
      speedMultiplier: options.speedMultiplier ?? 1,
      studentDisplayName,
      listeningEvidenceSupported: options.listeningEvidenceSupported ?? true,
      ...lesson.content(),
      ...(options.snapshotOverrides ?? {}),
    };
    for (const member of options.omit ?? []) delete snapshot[member];

    assignments.set(assignmentId, {
      id: assignmentId, state: 'listening_in_progress', studentDisplayName, lessonKind: kind, updatedAt: iso(now()),
    });
    sessions.set(listeningSessionId, {
      listeningSessionId, deviceId: handoff.deviceId, handoffId: handoff.handoffId, assignmentId,
      lessonKind: kind, snapshot, status: 'open', claimedAt: now(), deliveredAt: null, endedAt: null,
      heartbeats: [], completion: null,
    });
    handoff.status = 'claimed';
    handoff.listeningSessionId = listeningSessionId;
    return { handoffId: handoff.handoffId, deviceId: handoff.deviceId, listeningSessionId, assignmentId, snapshot: structuredClone(snapshot) };
  }

  // ---- listening sessions ----------------------------------------------

  function deviceSession(device, listeningSessionId) {
    const session = sessions.get(listeningSessionId);
    if (!session || session.deviceId !== device.deviceId) throw notFound('听词任务不存在');
    return session;
  }

  function receipt(session) {
    const assignment = assignments.get(session.assignmentId);
    return {
      id: assignment.id,
      state: assignment.state,
      listeningSessionId: session.listeningSessionId,
      studentDisplayName: assignment.studentDisplayName,
      updatedAt: assignment.updatedAt,
    };
  }

  function heartbeat(device, listeningSessionId) {
    const session = deviceSession(device, listeningSessionId);
    if (session.status !== 'open') throw conflict('听词任务已结束');
    session.heartbeats.push(now());
    return { listeningSessionId, status: session.status, heartbeatCount: session.heartbeats.length, lastHeartbeatAt: iso(now()) };
  }

  function lessonWordCount(snapshot) {
    const lesson = snapshot.languageLesson || snapshot.lesson;
    return lesson && typeof lesson === 'object' ? lesson.wordCount : undefined;
  }

  function complete(device, listeningSessionId, body) {
    const session = deviceSession(device, listeningSessionId);
    // A booth that lost the answer reports again; the same receipt comes back.
    if (session.status === 'completed') return receipt(session);
    if (session.status !== 'open') throw conflict('听词任务已结束，无法记录完成');
    const problems = completionBodyProblems(body, {
      words: lessonWordCount(session.snapshot),
      evidenceRequired: session.snapshot.listeningEvidenceSupported === true,
    });
    if (problems.length) throw badRequest(problems);
    session.status = 'completed';
    session.endedAt = now();
    session.completion = structuredClone(body);
    setAssignmentState(session.assignmentId, 'listening_completed');
    return receipt(session);
  }

  function cancel(device, listeningSessionId) {
    const session = deviceSession(device, listeningSessionId);
    releaseSession(session, 'cancelled');
    return receipt(session);
  }

  // Releases whatever the booth still holds open: sessions and claims it
  // never picked up.
  function recover(device) {
    const released = [];
    for (const session of sessions.values()) {
      if (session.deviceId === device.deviceId && session.status === 'open') {
        releaseSession(session);
        released.push(session.listeningSessionId);
      }
    }
    for (const handoff of handoffs.values()) {
      if (handoff.deviceId === device.deviceId && (handoff.status === 'open' || handoff.status === 'claimed')) handoff.status = 'superseded';
    }
    return { releasedCount: released.length, releasedListeningSessionIds: released };
  }

  function setAssignmentState(assignmentId, state) {
    const assignment = assignments.get(assignmentId);
    if (!assignment) throw notFound('任务不存在');
    if (!ASSIGNMENT_STATES.includes(state)) throw badRequest([`未知的任务状态：${state}`]);
    assignment.state = state;
    assignment.updatedAt = iso(now());
    return { ...assignment };
  }

  // ---- acceptance reports ------------------------------------------------

  function acceptanceReport(device, body) {
    const problems = acceptanceReportProblems(body);
    if (problems.length) throw badRequest(problems);
    const report = {
      id: ids.reportId(), deviceId: device.deviceId, receivedAt: iso(now()),
      status: acceptanceStatus(body.checks), body: structuredClone(body),
    };
    reports.push(report);
    return { id: report.id, receivedAt: report.receivedAt, status: report.status };
  }

  // ---- inspection ----------------------------------------------------------

  // A picture of everything, without device secrets (not even their digests).
  function snapshotState() {
    const clock = now();
    return {
      now: iso(clock),
      enrollmentCodes: [...codes.values()].map((c) => ({
        code: c.code, createdAt: iso(c.createdAt), expiresAt: iso(c.expiresAt),
        used: c.usedAt !== null, expired: clock >= c.expiresAt, deviceId: c.deviceId, ...c.labels,
      })),
      devices: [...devices.values()].map(({ secretDigest, ...d }) => ({ ...d, revokedAt: d.revokedAt === null ? null : iso(d.revokedAt) })),
      handoffs: [...handoffs.values()].map((h) => ({
        ...h, createdAt: iso(h.createdAt), expiresAt: iso(h.expiresAt), expired: clock >= h.expiresAt,
      })),
      listeningSessions: [...sessions.values()].map((s) => ({
        listeningSessionId: s.listeningSessionId, deviceId: s.deviceId, handoffId: s.handoffId,
        assignmentId: s.assignmentId, lessonKind: s.lessonKind, status: s.status,
        claimedAt: iso(s.claimedAt), deliveredAt: s.deliveredAt && iso(s.deliveredAt), endedAt: s.endedAt && iso(s.endedAt),
        heartbeatCount: s.heartbeats.length, lastHeartbeatAt: s.heartbeats.length ? iso(s.heartbeats.at(-1)) : null,
        completion: s.completion,
      })),
      assignments: [...assignments.values()].map((a) => ({ ...a })),
      acceptanceReports: reports.length,
    };
  }

  return {
    reset,
    createEnrollmentCode,
    redeem,
    authenticate,
    revokeDevice,
    createHandoff,
    consumeHandoff,
    currentHandoff: () => {
      const h = currentHandoff();
      return h && { handoffId: h.handoffId, deviceId: h.deviceId, qrPayload: h.qrPayload, expiresAt: iso(h.expiresAt) };
    },
    claim,
    heartbeat,
    complete,
    cancel,
    recover,
    setAssignmentState,
    acceptanceReport,
    reports: () => structuredClone(reports),
    snapshotState,
  };
}
