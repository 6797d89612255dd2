#!/usr/bin/env bash
# Builds the booth's QR encoder: libqrencode from Debian's source package,
# compiled with emscripten into a plain JavaScript ES module (no WebAssembly,
# no eval), so the page can draw QR codes under its script policy.
#
#   tools/build-qrencode.sh <outdir>     writes <outdir>/qrencode.mjs and
#                                        <outdir>/QRENCODE-NOTICE.txt
#
# The source tarball is fetched once with apt (checked against Debian's signed
# source index) and cached; nothing of libqrencode is kept in the repository.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <outdir>" >&2; exit 2; }
out="$(mkdir -p "$1" && cd "$1" && pwd)"
cache="${TAVIX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tavix}/qrencode-source"
mkdir -p "$cache"

tarball="$(ls "$cache"/qrencode_*.orig.tar.* 2>/dev/null | sort -V | tail -n 1 || true)"
if [ -z "$tarball" ]; then
  # The binary package's own source, so the module matches the installed library.
  if ! (cd "$cache" && apt-get source --tar-only libqrencode-dev >&2); then
    echo "build-qrencode: cannot fetch the qrencode source package; is a deb-src entry configured (tools/setup-deps.sh adds one)?" >&2
    exit 1
  fi
  tarball="$(ls "$cache"/qrencode_*.orig.tar.* | sort -V | tail -n 1)"
fi
version="$(basename "$tarball" | sed -E 's/^qrencode_([0-9.]+)\.orig\.tar\..*$/\1/')"
IFS=. read -r major minor micro <<<"$version"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
tar -xf "$tarball" -C "$work"
src="$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)"

# Debian's emscripten finds its JavaScript tools through NODE_PATH.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
(cd "$src" && emcc -O2 \
  -DMAJOR_VERSION="$major" -DMINOR_VERSION="$minor" -DMICRO_VERSION="$micro" -DVERSION="\"$version\"" \
  -DSTATIC_IN_RELEASE=static -DHAVE_STRDUP=1 \
  qrencode.c qrinput.c bitstream.c qrspec.c rsecc.c split.c mask.c mqrspec.c mmask.c \
  -sWASM=0 -sMODULARIZE=1 -sEXPORT_ES6=1 -sENVIRONMENT=web -sDYNAMIC_EXECUTION=0 -sFILESYSTEM=0 \
  --memory-init-file 0 -sEXPORT_NAME=createQrencodeModule \
  -sEXPORTED_FUNCTIONS=_QRcode_encodeString,_QRcode_free,_malloc,_free \
  -sEXPORTED_RUNTIME_METHODS=HEAPU8,HEAP32 \
  -o "$work/qrencode.mjs")

# The legal comment travels into app.js (esbuild keeps /*! comments).
{
  printf '/*! libqrencode %s, Copyright (C) 2006-2017 Kentaro Fukuchi and contributors.\n' "$version"
  printf ' * GNU Lesser General Public License 2.1 or later; see QRENCODE-NOTICE.txt\n'
  printf ' * shipped with the booth. Compiled unmodified from Debian source package qrencode. */\n'
  cat "$work/qrencode.mjs"
} > "$out/qrencode.mjs.tmp"
mv "$out/qrencode.mjs.tmp" "$out/qrencode.mjs"
{
  printf 'The booth interface embeds libqrencode %s (https://fukuchi.org/works/qrencode/),\n' "$version"
  printf 'compiled unmodified to JavaScript from the Debian source package qrencode.\n'
  printf 'Copyright (C) 2006-2017 Kentaro Fukuchi and contributors; licensed under the\n'
  printf 'GNU Lesser General Public License, version 2.1 or later, reproduced below.\n\n'
  cat "$src/COPYING"
} > "$out/QRENCODE-NOTICE.txt"
echo "build-qrencode: wrote $out/qrencode.mjs (libqrencode $version)" >&2
