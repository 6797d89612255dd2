// The simulator as the real booth (WebKitGTK, page origin tavix://localhost)
// meets it: cross-origin requests granted, the word-lab stand-in framed by
// the booth page and talking to it, the calm music decoded by the booth's
// media stack.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';

const driver = new URL('./lib/booth.mjs', import.meta.url);
const boothPresent = existsSync(driver) && existsSync((await import(driver)).boothBinary);
const skip = !boothPresent && 'the booth program is not built in this checkout';

// The booth's built-in cloud origin (the build's default), which its content
// policy admits for frames and media.
const CLOUD_PORT = 8787;

let sim;
let booth;
before(async () => {
  if (skip) return;
  const { startSimulator } = await import('../../sim/simulator.mjs');
  sim = await startSimulator({ port: CLOUD_PORT, player: { pace: 'fast' }, lessons: 'simulator' });
  const { launchBooth } = await import(driver);
  booth = await launchBooth({ startTimeout: 60000 });
});
after(async () => {
  await booth?.kill();
  await sim?.close();
});

// The booth page frames the player the way the controller does: visible,
// launch posted at load and in answer to "ready", messages taken only from
// the frame.
const FRAME_PLAYER = (url, snapshot) => {
  window.__playerMessages = [];
  const origin = new URL(url).origin;
  const frame = document.createElement('iframe');
  frame.allow = 'autoplay; fullscreen';
  frame.style.cssText = 'position:fixed;inset:0;width:100vw;height:100vh;border:0;z-index:2147483647';
  const apply = () => frame.contentWindow.postMessage({ type: 'tavix:apply-listening-launch', payload: snapshot }, origin);
  window.addEventListener('message', (event) => {
    if (event.source !== frame.contentWindow) return;
    window.__playerMessages.push({ origin: event.origin, data: event.data });
    if (event.data?.type === 'tavix:listening-player-ready') apply();
  });
  frame.addEventListener('load', apply);
  frame.src = url;
  document.body.append(frame);
  return true;
};

const PROBE_MEDIA = (src) => new Promise((resolve) => {
  const audio = new Audio();
  audio.preload = 'metadata';
  audio.addEventListener('loadedmetadata', () => resolve({ ok: true, duration: audio.duration }), { once: true });
  audio.addEventListener('error', () => resolve({ ok: false, code: audio.error?.code ?? null }), { once: true });
  audio.src = src;
});

describe('the simulator seen from the booth', { skip }, () => {
  let record;
  let snapshot;

  test('grants the booth page\'s cross-origin requests, which carry its origin', async () => {
    const { code } = sim.control.createEnrollmentCode();
    const answer = await booth.evaluate(async (api, activationCode) => {
      const response = await fetch(`${api}/cabin-activations/redeem`, {
        method: 'POST', headers: { 'content-type': 'application/json' },
        body: JSON.stringify({ activationCode, installationId: 'tavix-booth-e2e-01', clientBuild: '0.5.13' }),
      });
      return { status: response.status, body: await response.json() };
    }, sim.apiBase, code);
    assert.equal(answer.status, 201);
    record = answer.body;
    assert.equal(sim.control.requests('redeem').at(-1).origin, 'tavix://localhost');

    const handoff = await booth.evaluate(async (api, deviceId, secret) => {
      const response = await fetch(`${api}/devices/${encodeURIComponent(deviceId)}/handoffs`, { method: 'POST', headers: { 'x-device-secret': secret } });
      return response.status;
    }, sim.apiBase, record.deviceId, record.deviceSecret);
    assert.equal(handoff, 201, 'the preflight for the device header is granted');
  });

  test('the word-lab stand-in may be framed by the booth and proves both rounds to it', async () => {
    const challenge = sim.control.currentHandoff();
    sim.control.claim({ handoffId: challenge.handoffId, lesson: 'chinese' });
    snapshot = await booth.evaluate(async (api, deviceId, secret, handoffId) => {
      const response = await fetch(`${api}/devices/${encodeURIComponent(deviceId)}/handoffs/${handoffId}/consume`, { method: 'POST', headers: { 'x-device-secret': secret } });
      return response.json();
    }, sim.apiBase, record.deviceId, record.deviceSecret, challenge.handoffId);

    const url = `${sim.wordLabUrl}?${new URLSearchParams({ course: snapshot.courseId, unit: snapshot.unitId, speed: '1.0', assignmentId: snapshot.assignmentId, cabin: '1', playerBuild: '055' })}`;
    await booth.evaluate(FRAME_PLAYER, url, snapshot);
    await booth.waitFor('window.__playerMessages.some((m) => m.data.type === "tavix:listening-rounds-completed")', { timeout: 20000 });
    const messages = await booth.evaluate('window.__playerMessages');
    assert.deepEqual(messages.map((m) => m.data.type), ['tavix:listening-player-ready', 'tavix:listening-rounds-completed']);
    assert.ok(messages.every((m) => m.origin === sim.origin));
    const { detail } = messages[1].data;
    assert.equal(detail.listeningSessionId, snapshot.listeningSessionId);
    assert.equal(detail.wordsCompleted, 60);
    assert.equal(detail.segmentsCompleted, 180);
  });

  test('the booth decodes the calm music and a lesson clip; a calm-music fault reaches it', async () => {
    const calmUrl = new URL('audio/calm-trial-c-v1.mp3?v=2', sim.wordLabUrl).href;
    const calm = await booth.evaluate(PROBE_MEDIA, calmUrl);
    assert.ok(calm.ok, JSON.stringify(calm));
    assert.ok(Math.abs(calm.duration - 8.4) < 0.3, `calm music lasts ${calm.duration} s`);

    const clip = snapshot.languageLesson.words[0].audio.meaning;
    const decoded = await booth.evaluate(PROBE_MEDIA, sim.origin + clip.path);
    assert.ok(decoded.ok, JSON.stringify(decoded));

    sim.control.addFaults({ endpoint: 'calmMusic', kind: 'status', status: 404, times: 1 });
    const missing = await booth.evaluate(PROBE_MEDIA, `${calmUrl}&probe=2`);
    assert.equal(missing.ok, false);
  });
});
