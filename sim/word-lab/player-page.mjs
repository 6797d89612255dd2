// What the player page needs from the browser: the view, audio, timers and
// the channel to the booth. Kept apart from player.js so the wiring reads
// in one place.
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function createView(doc) {
  const el = (id) => doc.getElementById(id);
  const set = (id, text) => { el(id).textContent = text ?? ''; };
  return function render(view) {
    el('player').dataset.phase = view.phase;
    switch (view.phase) {
      case 'waiting':
        set('message', '等待学习舱下发任务…');
        break;
      case 'standalone':
        set('round', '听词训练');
        set('message', '此页面需在学习舱中打开');
        break;
      case 'error':
        set('message', `加载失败：${view.message}`);
        break;
      case 'playing': {
        set('lessonTitle', view.title);
        set('student', view.student);
        set('round', view.round === 1 ? '第一遍' : '第二遍 · 舒缓音乐');
        set('word', view.word.heading);
        set('segment', view.segment ? view.segment.text : '');
        set('message', '');
        const done = (view.round - 1) * view.total + view.index;
        el('progressBar').style.width = `${(100 * done) / (2 * view.total)}%`;
        set('progressText', `${view.index + 1} / ${view.total}`);
        break;
      }
      case 'ending':
        set('word', '');
        set('segment', '');
        set('message', '两遍听词已完成，请摘下耳机，离开学习舱默写。');
        el('progressBar').style.width = '100%';
        break;
      case 'done':
        set('message', '两遍听词已完成，请摘下耳机，离开学习舱默写。');
        break;
      default:
        break;
    }
  };
}

// Why a media element could not play, for the simulator's event log.
const mediaProblem = (audio, error) => (error
  ? `${error.name}: ${error.message}`
  : `media error ${audio.error?.code ?? '?'}: ${audio.error?.message ?? ''}`);

// Plays a media file to its end; resolves false when it cannot play.
function playToEnd(src, { rate = 1, limitMs, onProblem }) {
  return new Promise((resolve) => {
    const audio = new Audio(src);
    audio.playbackRate = rate;
    const finish = (ok, error) => {
      clearTimeout(timer);
      audio.pause();
      if (!ok) onProblem(mediaProblem(audio, error));
      resolve(ok);
    };
    const timer = setTimeout(() => finish(true), limitMs);
    audio.addEventListener('ended', () => finish(true), { once: true });
    audio.addEventListener('error', () => finish(false), { once: true });
    audio.play().catch((error) => finish(false, error));
  });
}

// pace "fast": no sound and, unless segmentMs asks for a pause, no timer per
// segment (browsers throttle timers in frames, which made tests slow).
// pace "real": each segment's clip at the lesson's speed, or its text shown
// for a spoken word's length when the word has no clip. A clip or the music
// that cannot play is told to report({ type: 'media-problem', ... }).
export function createAudio({ pace, segmentMs, origin, report = () => {} }) {
  if (pace === 'fast') {
    return {
      playSegment: () => (segmentMs > 0 ? sleep(segmentMs) : Promise.resolve()),
      calmMusic: { start: async () => true, stop() {} },
      endingPrompt: () => sleep(Math.max(segmentMs, 10)),
    };
  }
  let music = null;
  return {
    async playSegment(segment, speed) {
      const spokenMs = ((segment.durationSeconds ?? 1.1) * 1000) / speed;
      if (segment.clipPath) {
        const played = await playToEnd(new URL(segment.clipPath, origin).href, {
          rate: speed,
          limitMs: spokenMs + 3000,
          onProblem: (problem) => report({ type: 'media-problem', what: segment.clipPath, problem }),
        });
        if (!played) await sleep(spokenMs);
      } else {
        await sleep(spokenMs);
      }
      await sleep(segment.role === 'meaning' || segment.role === 'english' ? 700 : 350);
    },
    calmMusic: {
      async start() {
        music = new Audio('audio/calm-trial-c-v1.mp3?v=2');
        music.loop = true;
        music.volume = 0.3;
        const playing = music;
        return playing.play().then(() => true, (error) => {
          report({ type: 'media-problem', what: 'calm music', problem: mediaProblem(playing, error) });
          return false;
        });
      },
      stop() {
        if (music) music.pause();
        music = null;
      },
    },
    endingPrompt: () => sleep(2500),
  };
}
