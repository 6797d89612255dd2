#!/usr/bin/env bash
# Regenerates the theme's brain picture web/neural-brain.webp from its vector
# source web/art/neural-brain.svg: rsvg-convert (librsvg2-bin) renders a
# transparent PNG at the picture's fixed size, cwebp (webp) encodes it with
# its alpha channel kept.
#   tools/render-brain.sh [quality 0-100, default 90]
set -euo pipefail
cd "$(dirname "$0")/.."

width=1376 height=1143 quality="${1:-90}"
src=web/art/neural-brain.svg out=web/neural-brain.webp
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

rsvg-convert --width "$width" --height "$height" --keep-aspect-ratio \
  --background-color none --format png --output "$tmp/brain.png" "$src"
cwebp -quiet -q "$quality" -alpha_q 100 -exact -metadata none "$tmp/brain.png" -o "$tmp/brain.webp"

# The theme relies on the exact size; refuse anything else.
size="$(webpinfo "$tmp/brain.webp" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')"
[ "$size" = "${width}x${height}" ] || { echo "render-brain: got $size, want ${width}x${height}" >&2; exit 1; }
mv "$tmp/brain.webp" "$out"
echo "render-brain: wrote $out ($size, $(stat -c %s "$out") bytes)"
