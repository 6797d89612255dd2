#!/usr/bin/env bash
# One line about a screen picture, for comparing screens of different sizes:
#   <width>x<height> <share of near-black pixels, %> <dominant colour> <its share, %> <colours>
# The picture is scaled down to 160x100 and to 4 bits a channel first, so
# fonts, antialiasing and the renderer do not count.
#   tools/kiosk-test/screen-colours.sh <picture>
set -euo pipefail
size="$(identify -format '%wx%h' "$1[0]")"
convert "$1[0]" -alpha off -scale '160x100!' -depth 4 -format %c histogram:info:- | sort -rn | awk -v size="$size" '
  {
    count = $1; sub(":", "", count); total += count
    rgb = $2; gsub(/[()]/, "", rgb); split(rgb, c, ",")
    colour = $3
    if (c[1] <= 17 && c[2] <= 17 && c[3] <= 17) black += count
    if (NR == 1) { top = colour; top_count = count }
  }
  END { printf "%s %d %s %d %d\n", size, black * 100 / total, top, top_count * 100 / total, NR }'
