#!/usr/bin/env bash
# Runs clang-tidy (the checks listed in .clang-tidy) over the host's own
# sources, with the compile commands of the test build in build/.
#   TAVIX_BUILD_DIR=build-x tools/test-extra-tidy.sh   # another build folder
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${TAVIX_BUILD_DIR:-build}"
[ -f "$BUILD_DIR/compile_commands.json" ] || { echo "tidy: no $BUILD_DIR/compile_commands.json; build first" >&2; exit 1; }

# clang 16 is the first Debian clang that reads libstdc++'s std::expected; it
# spells the standard c++2b and reports an older concepts level than the
# library header checks for (as in tools/test-extra-fuzz.sh). The compiler's own
# warnings are the build's business (-Werror there), so -w keeps them out.
run-clang-tidy-16 -quiet -j "$(nproc)" -p "$BUILD_DIR" \
  -extra-arg=-std=c++2b -extra-arg=-w -extra-arg=-D__cpp_concepts=202002L \
  "$PWD/host/(app|assets|bridge|policy|shell|store|test_hook|tools)/[^/]*\.cpp$" "$PWD/host/main\.cpp$" \
  > "$BUILD_DIR/clang-tidy.log" 2>&1 || { grep -E 'warning:|error:' "$BUILD_DIR/clang-tidy.log" >&2; exit 1; }
echo "clang-tidy: no finding"
