#!/usr/bin/env bash
# Cross-builds libbrotli's decoder for the Windows host (mingw-w64, posix
# threads, x86-64) from Debian's own source package, as static libraries:
#
#   tools/build-brotli-mingw.sh <prefix>
#     <prefix>/include/brotli/*.h
#     <prefix>/lib/libbrotlidec.a, <prefix>/lib/libbrotlicommon.a
#     <prefix>/share/doc/brotli/LICENSE (MIT: ships with the program)
#
# The source package is fetched once with apt (checked against Debian's signed
# source index, Debian's patches applied) and cached; a prefix already built
# from the same source and flags is left as it is.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <prefix>" >&2; exit 2; }
mkdir -p "$1"
prefix="$(cd "$1" && pwd)"
cache="${TAVIX_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tavix}/brotli-source"
mkdir -p "$cache"

readonly CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar
readonly CFLAGS=(-O2 -DNDEBUG -std=c99 -fno-strict-aliasing)
command -v "$CC" >/dev/null || { echo "build-brotli-mingw: $CC missing (tools/setup-deps.sh installs it)" >&2; exit 1; }

dsc="$(ls "$cache"/brotli_*.dsc 2>/dev/null | sort -V | tail -n 1 || true)"
if [ -z "$dsc" ]; then
  # The source of the libbrotli-dev the Linux host links, so both hosts decode with the same code.
  if ! (cd "$cache" && apt-get source --download-only libbrotli-dev >&2); then
    echo "build-brotli-mingw: cannot fetch the brotli source package; is a deb-src entry configured (tools/setup-deps.sh adds one)?" >&2
    exit 1
  fi
  dsc="$(ls "$cache"/brotli_*.dsc | sort -V | tail -n 1)"
fi
source_version="$(basename "$dsc" .dsc)"
stamp="$source_version $CC ${CFLAGS[*]}"

if [ -f "$prefix/lib/libbrotlidec.a" ] && [ -f "$prefix/lib/libbrotlicommon.a" ] \
  && [ -f "$prefix/include/brotli/decode.h" ] && [ "$(cat "$prefix/.built-from" 2>/dev/null)" = "$stamp" ]; then
  echo "build-brotli-mingw: $source_version already built in $prefix" >&2
  exit 0
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Unpacks the orig tarball and applies Debian's patches (the package's own build is not run).
dpkg-source -x "$dsc" "$work/src" >/dev/null 2>&1
src="$work/src"

compile() {  # compile <archive> <source folder>
  local archive="$1" folder="$2" objects=() c
  for c in "$src/c/$folder"/*.c; do
    "$CC" "${CFLAGS[@]}" -I"$src/c/include" -c "$c" -o "$work/$folder-$(basename "$c" .c).o"
    objects+=("$work/$folder-$(basename "$c" .c).o")
  done
  "$AR" rcs "$work/$archive" "${objects[@]}"
}
compile libbrotlicommon.a common
compile libbrotlidec.a dec

rm -rf "$prefix/include/brotli" "$prefix/lib/libbrotlidec.a" "$prefix/lib/libbrotlicommon.a" "$prefix/.built-from"
mkdir -p "$prefix/include" "$prefix/lib" "$prefix/share/doc/brotli"
cp -r "$src/c/include/brotli" "$prefix/include/"
cp "$work/libbrotlicommon.a" "$work/libbrotlidec.a" "$prefix/lib/"
cp "$src/LICENSE" "$prefix/share/doc/brotli/LICENSE"
printf '%s\n' "$stamp" >"$prefix/.built-from"
echo "build-brotli-mingw: built $source_version into $prefix" >&2
