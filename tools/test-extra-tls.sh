#!/usr/bin/env bash
# The booth over TLS (tests/e2e/tls-booth.test.mjs): a test build of its own
# in build-tls/ for an https host name that only the booth's mount namespace
# knows, the simulator behind a TLS front on loopback, certificates made by
# openssl at test time. Needs root or unprivileged user namespaces (unshare).
#   TAVIX_TLS_PORT   the front's port, fixed in the build (default 18443)
set -euo pipefail
cd "$(dirname "$0")/.."
PORT="${TAVIX_TLS_PORT:-18443}"
ORIGIN="https://cloud.booth.test:$PORT"
cmake -S . -B build-tls -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIX_TEST_BUILD=ON -DTAVIX_CLOUD_ORIGIN="$ORIGIN" >/dev/null
cmake --build build-tls --parallel 2 --target tavix-cabin
TAVIX_TLS_ORIGIN="$ORIGIN" TAVIX_TLS_BOOTH_BIN=build-tls/host/tavix-cabin \
  ./tools/with-display.sh node --test tests/e2e/tls-booth.test.mjs
