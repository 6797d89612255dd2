// Deterministic synthesis of the course's audio clips: espeak-ng speaks the
// text to WAV, lame encodes it to MP3 with fixed settings, and lame decodes
// the result again to prove it plays and to measure its length. The same
// manifest on the same Debian packages gives byte-identical files: espeak-ng
// and lame use no randomness, no replay-gain analysis is done, and the only
// tags are the word id, role and course (no dates).
import { execFile } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { numberedPinyinSyllables } from './pinyin-syllables.mjs';

const run = promisify(execFile);

// Settings fixed for every clip; changing any of them changes every digest.
export const synthesisSettings = Object.freeze({
  mandarinVoice: 'cmn-latn-pinyin', // espeak-ng's Mandarin voice reading tone-numbered pinyin
  wordSpeed: 150,
  syllableSpeed: 115,
  meaningSpeed: 150,
  lame: ['--quiet', '--noreplaygain', '-m', 'm', '--resample', '16', '-b', '24', '--id3v2-only'],
});

// espeak-ng voice for each explanation language. espeak-ng has no Tajik
// voice: its Russian voice reads the Tajik Cyrillic, with the six Tajik
// letters it lacks mapped to their nearest Russian ones.
const meaningVoices = { 'kk-Cyrl': 'kk', 'ky-Cyrl': 'ky', 'uz-Latn': 'uz', 'tg-Cyrl': 'ru', 'tk-Latn': 'tk' };
const tajikForRussianVoice = { ӣ: 'и', Ӣ: 'И', ӯ: 'у', Ӯ: 'У', ҳ: 'х', Ҳ: 'Х', ҷ: 'дж', Ҷ: 'Дж', қ: 'к', Қ: 'К', ғ: 'г', Ғ: 'Г' };

// What espeak-ng says for one clip: voice, speed and text.
export function clipSpeech(role, word, language) {
  if (role === 'target') {
    return { voice: synthesisSettings.mandarinVoice, speed: synthesisSettings.wordSpeed, text: numberedPinyinSyllables(word.pinyin).join(' ') };
  }
  if (role === 'syllables') {
    // One syllable after the other, each with a short pause.
    return { voice: synthesisSettings.mandarinVoice, speed: synthesisSettings.syllableSpeed, text: numberedPinyinSyllables(word.pinyin).join(', ') };
  }
  const voice = meaningVoices[language];
  if (!voice) throw new Error(`no voice for ${language}`);
  let text = word.meanings[language];
  if (language === 'tg-Cyrl') text = [...text].map((ch) => tajikForRussianVoice[ch] ?? ch).join('');
  return { voice, speed: synthesisSettings.meaningSpeed, text };
}

// Reads the sample count and rate of a 16-bit PCM WAV file from lame --decode.
function wavDurationSeconds(wav) {
  if (wav.toString('latin1', 0, 4) !== 'RIFF' || wav.toString('latin1', 8, 12) !== 'WAVE') throw new Error('decoded clip is no WAV file');
  let offset = 12;
  let format = null;
  while (offset + 8 <= wav.length) {
    const id = wav.toString('latin1', offset, offset + 4);
    const size = wav.readUInt32LE(offset + 4);
    if (id === 'fmt ') format = { channels: wav.readUInt16LE(offset + 10), rate: wav.readUInt32LE(offset + 12), bits: wav.readUInt16LE(offset + 22) };
    if (id === 'data' && format) {
      const dataBytes = Math.min(size, wav.length - offset - 8);
      return dataBytes / (format.channels * (format.bits / 8) * format.rate);
    }
    offset += 8 + size + (size % 2);
  }
  throw new Error('decoded clip has no audio data');
}

// Synthesises one clip; resolves to its bytes, digest, size and decoded length.
export async function synthesizeClip({ role, word, language, tags }) {
  const speech = clipSpeech(role, word, language);
  const dir = await mkdtemp(join(tmpdir(), 'tavix-clip-'));
  try {
    const wav = join(dir, 'speech.wav');
    const mp3 = join(dir, 'clip.mp3');
    const decoded = join(dir, 'decoded.wav');
    await run('espeak-ng', ['-v', speech.voice, '-s', String(speech.speed), '-w', wav, '--', speech.text]);
    const tagArgs = ['--tt', tags.title, '--ta', tags.artist, '--tl', tags.album];
    await run('lame', [...synthesisSettings.lame, ...tagArgs, wav, mp3]);
    const bytes = await readFile(mp3);
    await run('lame', ['--quiet', '--decode', mp3, decoded]);
    const durationSeconds = Math.round(wavDurationSeconds(await readFile(decoded)) * 1000) / 1000;
    if (!(durationSeconds > 0 && durationSeconds <= 120)) throw new Error(`clip of ${word.id} lasts ${durationSeconds} s`);
    return { bytes, sha256: createHash('sha256').update(bytes).digest('hex'), size: bytes.length, durationSeconds };
  } finally {
    await rm(dir, { recursive: true, force: true });
  }
}

// Runs the tasks with at most `limit` at a time (the machine has two cores).
export async function inPool(items, limit, task) {
  const results = new Array(items.length);
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const index = next++;
      results[index] = await task(items[index], index);
    }
  };
  await Promise.all(Array.from({ length: Math.min(limit, items.length) }, worker));
  return results;
}
