#!/usr/bin/env bash
# Cross-builds the Windows host program (tavix-cabin.exe on WebView2), the
# store, their test suites and the store's command-line driver for Windows
# (mingw-w64, in build-mingw/) and runs them under wine: the store and the
# web view's page handlers (against fakes of WebView2's interfaces) without a
# display, the window and a real start of the program (which finds no
# WebView2 runtime under wine) with one. Needs only what tools/setup-deps.sh
# installs; the WebView2 SDK and libbrotli for Windows are fetched and built
# into build-mingw/ by their own scripts.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-mingw

# The wine part runs under one display from the first wine program on: the
# prefix's desktop takes its monitor from the display it starts with.
if [ "${1:-}" = --under-display ]; then
  run_wine_part=1
else
  run_wine_part=0
fi

if ((!run_wine_part)); then
started=$(date +%s%N)
tools/fetch-webview2.sh "$BUILD_DIR/webview2-sdk"
tools/build-brotli-mingw.sh "$BUILD_DIR/brotli-mingw"
cmake -S host/windows -B "$BUILD_DIR" -G Ninja --toolchain "$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DTAVIX_TEST_BUILD=ON -DWEBVIEW2_SDK_DIR="$PWD/$BUILD_DIR/webview2-sdk" \
  -DBROTLI_MINGW_PREFIX="$PWD/$BUILD_DIR/brotli-mingw"
cmake --build "$BUILD_DIR" --parallel 2
echo "Windows cross build: $(( ($(date +%s%N) - started) / 1000000 )) ms"
stripped="$(mktemp)"
x86_64-w64-mingw32-strip --strip-all -o "$stripped" "$BUILD_DIR/tavix-cabin.exe"
echo "tavix-cabin.exe: $(stat -c %s "$BUILD_DIR/tavix-cabin.exe") bytes, $(stat -c %s "$stripped") stripped"
rm -f "$stripped"
exec tools/with-display.sh "$0" --under-display
fi

# A prefix of the build's own, made quietly: no debug output, and no
# prompts to fetch wine's .NET or HTML engines (nothing here needs either).
export WINEPREFIX="$PWD/$BUILD_DIR/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
unset WAYLAND_DISPLAY

# One wine server for the whole run (it would otherwise start and stop
# around every program), ended when the run ends; a server left running in
# this prefix by an earlier run is ended first.
wineserver -k 2>/dev/null || true
wineserver -w
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
# Boots the prefix (made on first use) and starts wine's services here, with
# no output attached: a service started later by a test would keep that
# test's output pipes open and CTest waiting for them.
wine wineboot </dev/null >/dev/null 2>&1

started=$(date +%s%N)
ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 300
echo "Windows tests under wine: $(( ($(date +%s%N) - started) / 1000000 )) ms"
