#!/usr/bin/env bash
# Cross-builds the store, its test suite and the store's command-line driver
# for Windows (mingw-w64, in build-mingw/) and runs them under wine against the
# Windows store layer. Needs only what tools/setup-deps.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-mingw

cmake -S host/windows -B "$BUILD_DIR" -G Ninja --toolchain "$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DTAVIX_TEST_BUILD=ON
cmake --build "$BUILD_DIR" --parallel 2

# A prefix of the build's own, made quietly: no debug output, and no
# prompts to fetch wine's .NET or HTML engines (the store needs neither).
export WINEPREFIX="$PWD/$BUILD_DIR/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
unset DISPLAY WAYLAND_DISPLAY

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
echo "store tests under wine: $(( ($(date +%s%N) - started) / 1000000 )) ms"
