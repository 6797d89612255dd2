// A simulator on a loopback port with a hand-driven clock, and the requests a
// booth makes, sent with plain fetch. Its lessons are the simulator's own
// (instant, placeholder clips) unless a test asks for the course.
import { startSimulator } from '../../../sim/simulator.mjs';

export const T0 = Date.parse('2026-11-02T08:00:00.000Z');

export async function startSim(options = {}) {
  let clockMs = T0;
  const sim = await startSimulator({ port: 0, now: () => clockMs, lessons: 'simulator', ...options });
  const post = (path, { body, secret, headers = {} } = {}) => fetch(sim.apiBase + path, {
    method: 'POST',
    headers: {
      ...(body === undefined ? {} : { 'content-type': 'application/json' }),
      ...(secret === undefined ? {} : { 'x-device-secret': secret }),
      ...headers,
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const redeemBody = (activationCode) => ({ activationCode, installationId: 'tavix-inst-0001', clientBuild: '0.5.13' });
  return {
    sim,
    control: sim.control,
    post,
    tick: (ms) => { clockMs += ms; },
    now: () => clockMs,
    redeemBody,
    // A freshly enrolled booth: its enrollment record.
    async enroll(codeOptions = {}) {
      const { code } = sim.control.createEnrollmentCode(codeOptions);
      const response = await post('/cabin-activations/redeem', { body: redeemBody(code) });
      if (response.status !== 201) throw new Error(`redeem answered ${response.status}`);
      return response.json();
    },
    // Device request of an enrolled booth: path relative to /devices/{deviceId}.
    device(record, path, options = {}) {
      return post(`/devices/${encodeURIComponent(record.deviceId)}${path}`, { secret: record.deviceSecret, ...options });
    },
    // A booth showing a QR code that a student has claimed; returns the snapshot.
    async launch(record, claimOptions = {}) {
      const challenge = await (await this.device(record, '/handoffs')).json();
      sim.control.claim({ handoffId: challenge.handoffId, ...claimOptions });
      const response = await this.device(record, `/handoffs/${challenge.handoffId}/consume`);
      return response.json();
    },
    close: () => sim.close(),
  };
}

// Evidence that proves both rounds of a lesson of `words` words.
export const evidenceFor = (words) => ({
  playerBuild: 'test-player', wordsCompleted: 2 * words, segmentsCompleted: 6 * words,
  secondRoundCalmMusic: true, endingPromptPlayed: true,
});

// The booth's receipt rules, restated: what the simulator must satisfy.
const completionStates = ['listening_completed', 'exam_uploaded', 'coach_confirmed', 'completed'];
export const completionReceiptAccepted = (receipt, assignmentId) => typeof assignmentId === 'string' && assignmentId !== ''
  && receipt.id === assignmentId && completionStates.includes(receipt.state);
export const exitReceiptAccepted = (receipt, assignmentId) => typeof assignmentId === 'string' && assignmentId !== ''
  && receipt.id === assignmentId && (receipt.state === 'ready_for_listening' || completionStates.includes(receipt.state));
