// What the real booth (WebKitGTK, hosted mode, Xvfb + openbox) puts out at a
// real sound server: the null output that tools/with-display.sh starts, its
// monitor recorded with parec and measured with sox. A whole visit at the
// player's real pace (a three-word retraining lesson): clips in both rounds,
// calm music under round two, silence after the end. The acceptance dialog's
// channel test, left then right, and its 5-second calm-music preview.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';

const driver = new URL('./lib/booth.mjs', import.meta.url);
const boothPresent = existsSync(driver) && existsSync((await import(driver)).boothBinary);
const sound = await import('./lib/sound-monitor.mjs');
const skip = (!boothPresent && 'the booth program is not built in this checkout')
  || (await sound.soundServerProblem()) || false;
const { recordMonitor, measure, audibleSpan, silentSeconds } = sound;

// The port of the booth's built-in cloud origin: the build's default, or
// TAVIX_CLOUD_PORT for a booth built with another loopback origin.
const CLOUD_PORT = Number(process.env.TAVIX_CLOUD_PORT ?? 8787);

// Levels in dBFS. Speech and music sit some 20 to 40 dB below full scale;
// the null output carries exact zeros when nothing plays.
const PRESENT = -45;
const SILENT = -90;
// Round one pauses between clips for about two thirds of its time; under round two the
// calm music fills those pauses, except for a moment where the music loops.
const PAUSED_ROUND_ONE = 0.3;
const PAUSED_ROUND_TWO = 0.15;

let sim;
let booth;
before(async () => {
  if (skip) return;
  const { launchBooth } = await import(driver);
  const { startSimulator } = await import('../../sim/simulator.mjs');
  sim = await startSimulator({ port: CLOUD_PORT, player: { pace: 'real' } });
  booth = await launchBooth();
  await booth.waitFor(screenShown('activation'), { timeout: 15000 });
  const { code } = sim.control.createEnrollmentCode({ deviceLabel: '三号舱' });
  await booth.evaluate((value) => {
    document.getElementById('cabinActivationCode').value = value;
    document.getElementById('activationForm').requestSubmit();
  }, code);
  await booth.waitFor(QR_SHOWN, { timeout: 20000 });
});
after(async () => {
  await booth?.kill();
  await sim?.close();
});

const QR_SHOWN = `!!document.querySelector('#qr canvas') && document.getElementById('connectionStatus').dataset.state === 'ready'`;
const screenShown = (id) => `!document.getElementById(${JSON.stringify(id)}).classList.contains('hidden')`;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const dB = (value) => (value === -Infinity ? '-inf' : value.toFixed(1));
const apart = (value) => (value === Infinity ? 'unbounded (the other channel stays at exactly 0)' : `${value.toFixed(1)} dB`);
const levels = (stretch) => `L ${dB(stretch.left.rms)} / R ${dB(stretch.right.rms)} dB rms, ${(100 * stretch.paused).toFixed(0)} % in pauses`;

test('a whole visit at real pace is heard: clips in both rounds, calm music under round two, then silence', { skip, timeout: 180000 }, async (t) => {
  const recording = await recordMonitor();
  const claimed = sim.control.claim({ lesson: 'retraining-short', studentName: '孙三' });
  await booth.waitFor(screenShown('training'), { timeout: 15000 });
  assert.match(await booth.evaluate(`document.getElementById('trainingLabel').textContent`), /^孙三 · 复训 · 3词 · 连续两遍$/);
  await booth.waitFor(screenShown('complete'), { timeout: 120000, interval: 250 });
  const completedAt = Date.now();
  // the screen after the end stays quiet
  await sleep(2500);
  const take = await recording.stop('artifacts/sound-visit.wav');

  const events = sim.control.player().events.filter((e) => e.listeningSessionId === claimed.listeningSessionId);
  const at = (type, round) => {
    const event = events.find((e) => e.type === type && (round === undefined || e.round === round));
    assert.ok(event, `the player reported ${type} ${round ?? ''}: ${JSON.stringify(events)}`);
    return Date.parse(event.at);
  };
  const roundOne = at('round-started', 1);
  const roundTwo = at('round-started', 2);
  const roundsEnd = at('rounds-played');
  assert.equal(events.find((e) => e.type === 'round-started' && e.round === 2).calmMusic, true, 'the calm music started');
  const problems = sim.control.player().events.filter((e) => e.type === 'media-problem');
  assert.deepEqual(problems, [], 'every clip played');

  // Edges are left out: a clip takes a moment to reach the output.
  const stretch = async (from, to) => ({
    ...await measure(take, { from, to }),
    paused: (await silentSeconds(take, { from, to })) / ((to - from) / 1000),
  });
  const first = await stretch(roundOne + 300, roundTwo - 100);
  const second = await stretch(roundTwo + 800, roundsEnd - 100);
  const afterEnd = await measure(take, { from: roundsEnd + 500, to: take.startedAt + take.seconds * 1000 });
  t.diagnostic(`recorded ${take.seconds.toFixed(1)} s; round one ${((roundTwo - roundOne) / 1000).toFixed(1)} s (${levels(first)}); `
    + `round two ${((roundsEnd - roundTwo) / 1000).toFixed(1)} s (${levels(second)}); `
    + `after the end ${((take.startedAt + take.seconds * 1000 - roundsEnd) / 1000).toFixed(1)} s (peak ${dB(afterEnd.left.peak)} dB)`);
  for (const side of ['left', 'right']) {
    assert.ok(first[side].rms > PRESENT, `round one is heard (${side}): ${levels(first)}`);
    assert.ok(second[side].rms > PRESENT, `round two is heard (${side}): ${levels(second)}`);
    assert.ok(afterEnd[side].peak < SILENT, `silence after the end (${side}): peak ${dB(afterEnd[side].peak)} dB`);
  }
  assert.ok(first.paused > PAUSED_ROUND_ONE, `round one falls silent between clips: ${levels(first)}`);
  assert.ok(second.paused < PAUSED_ROUND_TWO, `the calm music fills the pauses of round two: ${levels(second)}`);
  assert.ok(completedAt > roundsEnd);

  // the cloud took the evidence; the next student gets a new code
  const session = sim.control.state().listeningSessions.find((s) => s.listeningSessionId === claimed.listeningSessionId);
  assert.equal(session.status, 'completed');
  await booth.evaluate(`document.getElementById('nextStudent').click()`);
  await booth.waitFor(`${screenShown('waiting')} && ${QR_SHOWN}`, { timeout: 15000 });
  await take.dispose();
});

async function openDialog() {
  await booth.evaluate(`document.getElementById('openAcceptance').click()`);
  await booth.waitFor(`document.getElementById('acceptanceDialog').open`, { timeout: 5000 });
}

test('the channel test puts the left tone in the left ear only, then the right tone in the right ear only', { skip }, async (t) => {
  await openDialog();
  const recording = await recordMonitor();
  const marks = [Date.now()];
  for (const button of ['playLeftChannel', 'playRightChannel']) {
    await booth.evaluate(`document.getElementById(${JSON.stringify(button)}).click()`);
    await sleep(1600);
    marks.push(Date.now());
  }
  const take = await recording.stop('artifacts/sound-channels.wav');
  const [left, right] = await Promise.all([
    measure(take, { from: marks[0], to: marks[1] }),
    measure(take, { from: marks[1], to: marks[2] }),
  ]);
  const spans = await Promise.all([
    audibleSpan(take, { from: marks[0], to: marks[1], channel: 'left' }),
    audibleSpan(take, { from: marks[1], to: marks[2], channel: 'right' }),
  ]);
  const separation = [left.left.rms - left.right.rms, right.right.rms - right.left.rms];
  t.diagnostic(`left tone: L ${dB(left.left.rms)} / R ${dB(left.right.rms)} dB rms, peak ${dB(left.left.peak)} dB, `
    + `${spans[0].seconds?.toFixed(3)} s from ${spans[0].onset?.toFixed(3)} s; right tone: L ${dB(right.left.rms)} / `
    + `R ${dB(right.right.rms)} dB rms, peak ${dB(right.right.peak)} dB, ${spans[1].seconds?.toFixed(3)} s from `
    + `${spans[1].onset?.toFixed(3)} s; separation ${apart(separation[0])} / ${apart(separation[1])}`);
  assert.ok(separation[0] >= 20, `left tone ${apart(separation[0])} down in the right channel`);
  assert.ok(separation[1] >= 20, `right tone ${apart(separation[1])} down in the left channel`);
  // A 520 Hz sine at gain 0.055 peaks at -25.2 dBFS; it sounds for 0.8 s
  // (the engine may lose the first tenth of a second while its output starts).
  for (const [tone, span] of [[left.left, spans[0]], [right.right, spans[1]]]) {
    assert.ok(Math.abs(tone.peak + 25.2) < 3, `tone level: peak ${dB(tone.peak)} dB`);
    assert.ok(span.seconds > 0.5 && span.seconds < 0.9, `a tone lasts about 0.8 s: ${span.seconds} s`);
  }
  await take.dispose();
});

test('the calm-music preview sounds for about 5 s at the output, then stops', { skip }, async (t) => {
  const recording = await recordMonitor();
  const pressed = Date.now();
  await booth.evaluate(`document.getElementById('playCalmSample').click()`);
  await sleep(11000);
  const take = await recording.stop('artifacts/sound-preview.wav');
  const end = take.startedAt + take.seconds * 1000;
  const heard = await audibleSpan(take, { from: pressed, to: end });
  const whole = await measure(take, { from: pressed, to: end });
  t.diagnostic(`preview heard ${heard.onset?.toFixed(2)} s after the press, for ${heard.seconds?.toFixed(2)} s, `
    + `loudest 50 ms L ${dB(whole.left.loudest)} / R ${dB(whole.right.loudest)} dB`);
  assert.ok(heard.onset !== null && heard.onset < 5, `heard ${heard.onset} s after the press`);
  // The 5 s count from the moment playback has started; the output may take
  // some tenths of a second longer to sound.
  assert.ok(heard.seconds > 4 && heard.seconds < 5.5, `heard for ${heard.seconds} s`);
  const stoppedAt = pressed + 1000 * (heard.onset + heard.seconds);
  assert.ok(end - stoppedAt > 1000, `recorded ${end - stoppedAt} ms after the preview stopped`);
  const tail = await measure(take, { from: stoppedAt + 200, to: end });
  assert.ok(tail.left.peak < SILENT && tail.right.peak < SILENT, `silence after the preview: peak ${dB(tail.left.peak)} dB`);
  assert.ok(whole.left.loudest > PRESENT && whole.right.loudest > PRESENT, 'the music is heard on both sides');
  await booth.evaluate(`document.getElementById('acceptanceDialog').close()`);
  await take.dispose();
});
