#!/usr/bin/env bash
# Reads the text on a screen picture back (tesseract, simplified Chinese and
# English) and checks that each given text is among it. Prints what was read;
# ends with status 1 and the texts it did not find on standard error.
# White space does not count: the reader puts spaces between Chinese
# characters at will.
#   tools/kiosk-test/screen-texts.sh <picture> <text>...
set -euo pipefail
picture="$1"
shift
read_back="$(tesseract "$picture" - -l chi_sim+eng 2>/dev/null | tr -s '\n')"
printf '%s\n' "$read_back"
squeezed="$(printf '%s' "$read_back" | tr -d '[:space:]')"
missing=()
for text in "$@"; do
  [[ "$squeezed" == *"${text//[[:space:]]/}"* ]] || missing+=("$text")
done
if ((${#missing[@]})); then
  echo "not on the screen: ${missing[*]}" >&2
  exit 1
fi
