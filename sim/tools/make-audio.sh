#!/usr/bin/env bash
# Rebuilds the simulator's audio files with sox and lame (both installed by
# tools/setup-deps.sh). The output is deterministic for a given sox and lame
# version: no dither, no random noise, fixed encoder settings.
#   - word-lab/audio/calm-trial-c-v1.mp3: a calm C-Am-F-G pad, 8.4 s
#   - lessons/clips/{target,syllables,meaning}.mp3: short placeholder tones
#     for lesson words until the course manifest brings spoken clips
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=44100
# One chord: three sine voices and a soft octave-down root, mixed to mono,
# slow attack and release so the changes never click.
chord() { # name duration f1 f2 f3
  sox -D -r $rate -c 4 -n "$work/$1.wav" synth "$2" sine "$3" sine "$4" sine "$5" sine "$(awk "BEGIN{print $3/2}")" \
    remix 1-4 fade q 0.5 "$2" 0.6 gain -n -14
}
chord c 2.1 261.63 329.63 392.00
chord am 2.1 220.00 261.63 329.63
chord f 2.1 174.61 220.00 261.63
chord g 2.1 196.00 246.94 293.66
sox -D "$work/c.wav" "$work/am.wav" "$work/f.wav" "$work/g.wav" "$work/pad.wav" \
  reverb 60 50 80 gain -n -9 fade q 0.3 8.4 0.8
lame --quiet --noreplaygain -m m -b 64 --resample 44.1 "$work/pad.wav" word-lab/audio/calm-trial-c-v1.mp3

tone() { # name then sox synth arguments
  local name=$1; shift
  sox -D -r 22050 -c 1 -n "$work/$name.wav" "$@"
  lame --quiet --noreplaygain -m m -b 32 "$work/$name.wav" "lessons/clips/$name.mp3"
}
tone target synth 0.6 sine 660 fade q 0.05 0.6 0.15 gain -n -10
tone syllables synth 0.25 sine 587.33 fade q 0.03 0.25 0.08 pad 0 0.1 repeat 1 gain -n -10
tone meaning synth 0.8 sine 440 fade q 0.05 0.8 0.2 gain -n -10
