// Listens to what the booth plays: records the sound server's output (the
// monitor of the sink the booth plays to; tools/with-display.sh names it in
// TAVIX_SOUND_MONITOR) with parec, and measures stretches of the recording
// with sox.
//
//   import { soundServerProblem, recordMonitor, measure } from './lib/sound-monitor.mjs';
//   const problem = await soundServerProblem();      // null, or why there is no sound server
//   const recording = await recordMonitor();          // resolves once sound data flows
//   ... Date.now() marks of what happened ...
//   const take = await recording.stop('artifacts/visit.wav');
//   const level = await measure(take, { from: mark1, to: mark2 });
//   const { onset, seconds } = await audibleSpan(take, { from: mark1, to: mark2, channel: 'left' });
//   level.left.rms, level.right.peak, level.left.quietest   // dBFS, -Infinity for digital silence
//
// The recording is 32-bit float stereo at 48 kHz; its first sample is placed
// on the wall clock from the arrival of the first data, so stretches can be
// named by Date.now() marks (good to some tens of milliseconds).
import { execFile, spawn } from 'node:child_process';
import { rmSync } from 'node:fs';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);

export const monitorSource = process.env.TAVIX_SOUND_MONITOR || '@DEFAULT_MONITOR@';
const RATE = 48000;
const CHANNELS = 2;
const FRAME_BYTES = 4 * CHANNELS;
const RAW = ['-t', 'raw', '-e', 'floating-point', '-b', '32', '-r', String(RATE), '-c', String(CHANNELS)];

const madeDirs = new Set();
process.on('exit', () => {
  for (const dir of madeDirs) rmSync(dir, { recursive: true, force: true });
});

// Null when a sound server answers and parec and sox are there; otherwise
// the reason, for a test's skip.
export async function soundServerProblem() {
  for (const [tool, args] of [['pactl', ['info']], ['parec', ['--version']], ['sox', ['--version']]]) {
    try {
      await run(tool, args, { timeout: 5000 });
    } catch (error) {
      return tool === 'pactl'
        ? 'no sound server (run the tests through tools/with-display.sh)'
        : `${tool} is missing (tools/setup-deps.sh installs it)`;
    }
  }
  return null;
}

// Starts recording the monitor; resolves once the first data has arrived.
export async function recordMonitor({ source = monitorSource, startTimeout = 10000 } = {}) {
  const child = spawn('parec', ['-d', source, '--raw', '--format=float32le', `--rate=${RATE}`,
    `--channels=${CHANNELS}`, '--latency-msec=20'], { stdio: ['ignore', 'pipe', 'pipe'] });
  const chunks = [];
  let startedAt = null;
  let stderr = '';
  child.stderr.setEncoding('utf8');
  child.stderr.on('data', (text) => { stderr += text; });
  const exited = new Promise((done) => child.on('exit', (code, signal) => done({ code, signal })));
  const flowing = new Promise((done, fail) => {
    child.stdout.on('data', (chunk) => {
      if (startedAt === null) {
        // the chunk ends now: the recording began its length earlier
        startedAt = Date.now() - (1000 * chunk.length) / FRAME_BYTES / RATE;
        done();
      }
      chunks.push(chunk);
    });
    exited.then(({ code, signal }) => fail(new Error(`parec ended (code ${code}, signal ${signal}) before recording: ${stderr}`)));
    setTimeout(() => fail(new Error(`no sound data from ${source} within ${startTimeout} ms: ${stderr}`)), startTimeout);
  });
  try {
    await flowing;
  } catch (error) {
    child.kill('SIGKILL');
    throw error;
  }

  return {
    source,
    get startedAt() { return startedAt; },
    // Stops the recording, once the sound of this moment has arrived (it
    // comes some tens of milliseconds late); keeps a WAV copy at wavPath
    // when given, for listening.
    async stop(wavPath) {
      await new Promise((resolve) => setTimeout(resolve, 300));
      child.kill('SIGINT');
      const timer = setTimeout(() => child.kill('SIGKILL'), 3000);
      await exited;
      clearTimeout(timer);
      const whole = Buffer.concat(chunks);
      const data = whole.subarray(0, whole.length - (whole.length % FRAME_BYTES));
      const dir = await mkdtemp(join(tmpdir(), 'tavix-sound-'));
      madeDirs.add(dir);
      const path = join(dir, 'monitor.raw');
      await writeFile(path, data);
      if (wavPath) {
        await mkdir(dirname(wavPath), { recursive: true });
        // 16-bit without dither: half the size, and silence stays exact zeros
        await run('sox', [...RAW, path, '-b', '16', '-D', wavPath]);
      }
      return { path, startedAt, seconds: data.length / FRAME_BYTES / RATE, dispose: () => rm(dir, { recursive: true, force: true }) };
    },
  };
}

const decibels = (text) => (text === '-inf' ? -Infinity : Number(text));

// Levels of one stretch of a recording, per channel, in dBFS: rms (whole
// stretch), peak (sample peak), loudest and quietest (RMS over windows of
// `window` seconds: quietest tells whether the stretch ever falls silent).
// from and to are Date.now() marks.
export async function measure(take, { from, to, window = 0.05 }) {
  const start = Math.max(0, (from - take.startedAt) / 1000);
  const length = (to - from) / 1000;
  if (!(length > window) || start + length > take.seconds + 1e-3) {
    throw new RangeError(`stretch ${start.toFixed(3)} s + ${length.toFixed(3)} s lies outside the ${take.seconds.toFixed(3)} s recording`);
  }
  const { stderr } = await run('sox', [...RAW, take.path, '-n', 'trim', start.toFixed(4), length.toFixed(4),
    'stats', '-w', String(window)]);
  const rows = Object.fromEntries(stderr.split('\n').map((line) => line.match(/^(Pk lev dB|RMS lev dB|RMS Pk dB|RMS Tr dB)\s+(\S+)\s+(\S+)\s+(\S+)/))
    .filter(Boolean).map(([, name, , left, right]) => [name, [decibels(left), decibels(right)]]));
  if (Object.keys(rows).length !== 4) throw new Error(`sox stats gave no levels:\n${stderr}`);
  const channel = (i) => ({
    rms: rows['RMS lev dB'][i], peak: rows['Pk lev dB'][i], loudest: rows['RMS Pk dB'][i], quietest: rows['RMS Tr dB'][i],
  });
  return { from, to, seconds: length, left: channel(0), right: channel(1) };
}

// When a stretch is heard: `onset`, seconds from its start to the first
// moment at which one channel ('left', 'right') or their mix ('both') rises
// above `threshold` dBFS, and `seconds` from there to the last such moment
// (sox's silence effect, which judges short RMS windows). Both are null when
// the stretch never rises above the threshold.
export async function audibleSpan(take, { from, to, channel = 'both', threshold = -60 }) {
  const start = Math.max(0, (from - take.startedAt) / 1000);
  const length = (to - from) / 1000;
  const pick = { left: ['remix', '1'], right: ['remix', '2'], both: ['remix', '-'] }[channel];
  const edge = ['silence', '1', '0.005', `${threshold}d`];
  const lengthAfter = async (effects) => {
    const { stderr } = await run('sox', [...RAW, take.path, '-n', 'trim', start.toFixed(4), length.toFixed(4), ...pick,
      ...effects, 'stats']);
    const found = stderr.match(/^Length s\s+(\S+)/m);
    return found ? Number(found[1]) : 0;
  };
  const fromOnset = await lengthAfter(edge);
  if (fromOnset === 0) return { onset: null, seconds: null };
  return { onset: length - fromOnset, seconds: await lengthAfter([...edge, 'reverse', ...edge, 'reverse']) };
}

// Seconds of a stretch spent in pauses of at least `shortest` seconds in
// which the mix of both channels stays below `threshold` dBFS (sox's silence
// effect cuts them out; what remains is the sounding time).
export async function silentSeconds(take, { from, to, threshold = -80, shortest = 0.05 }) {
  const start = Math.max(0, (from - take.startedAt) / 1000);
  const length = (to - from) / 1000;
  const { stderr } = await run('sox', [...RAW, take.path, '-n', 'trim', start.toFixed(4), length.toFixed(4), 'remix', '-',
    'silence', '1', '0.005', `${threshold}d`, '-1', String(shortest), `${threshold}d`, 'stats']);
  const found = stderr.match(/^Length s\s+(\S+)/m);
  return Math.max(0, length - (found ? Number(found[1]) : 0));
}
