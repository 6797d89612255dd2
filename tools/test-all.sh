#!/usr/bin/env bash
# Installs, builds and runs every test of the booth. CI calls this through .ci/run.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup-deps.sh
./tools/build.sh -DTAVIX_TEST_BUILD=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
mkdir -p artifacts

echo "== host tests (CTest; window tests under Xvfb + openbox)"
./tools/with-display.sh ctest --test-dir build --output-on-failure --timeout 600

echo "== interface, lesson and simulator unit tests"
npm run --silent test:unit

echo "== end-to-end tests (simulator, chromium, the booth)"
./tools/with-display.sh npm run --silent test:e2e

for extra in tools/test-extra-*.sh; do
  [ -x "$extra" ] || continue
  echo "== $extra"
  "$extra"
done
echo "== all tests passed"
