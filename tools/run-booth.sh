#!/usr/bin/env bash
# Installs, builds and starts the booth against the local cloud simulator.
# Without a display the booth runs under Xvfb + openbox and a screenshot of the
# window is refreshed every two seconds in artifacts/booth-screen.png.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup-deps.sh demo
# A development build of its own: no test hooks, the simulator's origin. The
# test build in build/ is never what the demo runs.
TAVIX_BUILD_DIR=build-dev ./tools/build.sh -DTAVIX_TEST_BUILD=OFF -DTAVIX_RELEASE=OFF
mkdir -p artifacts

SIM_PORT="${TAVIX_SIM_PORT:-8787}"
if [ -f sim/server.mjs ]; then
  node sim/server.mjs --port "$SIM_PORT" --announce &
  sim_pid=$!
  trap 'kill $sim_pid 2>/dev/null || true' EXIT INT TERM
  sleep 0.5
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  # with-display.sh adds a null sound output when the machine has no sound server.
  ./tools/with-display.sh ./build-dev/host/tavix-cabin
else
  TAVIX_FORCE_XVFB=1 ./tools/with-display.sh bash -c '
    ./build-dev/host/tavix-cabin & booth=$!
    echo "booth: no display here; screenshots of the booth window go to artifacts/booth-screen.png"
    while kill -0 $booth 2>/dev/null; do
      import -window root artifacts/booth-screen.png 2>/dev/null || true
      sleep 2
    done
    wait $booth'
fi
