// A short test tone on one headphone channel: 520 Hz sine, quiet, 0.8 s.
// Each press builds its own audio context, closed when the tone has ended.

const TONE_HZ = 520;
const TONE_GAIN = 0.055;
const TONE_SECONDS = 0.8;

const UNSUPPORTED = '当前系统不支持声道试听';
/** @import { BoothContext } from '../../controller/core/context.js' */

/**
 * @param {Window & typeof globalThis & { webkitAudioContext?: typeof AudioContext }} win
 * @returns {AudioContext | null}
 */
function createAudioContext(win) {
  const AudioContextClass = win.AudioContext ?? win.webkitAudioContext;
  if (typeof AudioContextClass !== 'function') return null;
  try {
    return new AudioContextClass();
  } catch {
    // no usable audio output: the same answer as a web view without Web Audio
    return null;
  }
}

/**
 * @param {BoothContext} ctx
 * @param {'left' | 'right'} side
 */
export function playChannelTone(ctx, side) {
  const audio = createAudioContext(ctx.window);
  if (!audio) {
    ctx.ui.showToast(UNSUPPORTED);
    return;
  }
  const oscillator = audio.createOscillator();
  oscillator.frequency.value = TONE_HZ;
  const gain = audio.createGain();
  gain.gain.value = TONE_GAIN;
  oscillator.connect(gain);

  if (typeof audio.createStereoPanner === 'function') {
    const panner = audio.createStereoPanner();
    panner.pan.value = side === 'left' ? -1 : 1;
    gain.connect(panner);
    panner.connect(audio.destination);
  } else {
    // Without panners the tone goes into one input of a two-input merger:
    // input 0 is the left output channel, input 1 the right.
    const merger = audio.createChannelMerger(2);
    gain.connect(merger, 0, side === 'left' ? 0 : 1);
    merger.connect(audio.destination);
  }

  oscillator.addEventListener('ended', () => { void audio.close().catch(() => {}); });
  oscillator.start();
  oscillator.stop(audio.currentTime + TONE_SECONDS);
}
