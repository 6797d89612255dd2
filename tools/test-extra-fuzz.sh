#!/usr/bin/env bash
# Builds the enrollment record load fuzzer (clang, libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs it for a bounded time
# from the committed seed corpus. New inputs go to build-fuzz/corpus; a crash
# input is kept in artifacts/fuzz/.
#   TAVIX_FUZZ_SECONDS=600 tools/test-extra-fuzz.sh   # a longer run
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=build-fuzz
SECONDS_TO_RUN="${TAVIX_FUZZ_SECONDS:-60}"

# clang 16: the first Debian clang that compiles libstdc++'s std::expected
# (conditionally trivial destructors). It still reports an older concepts
# level, which the library header checks before it offers std::expected.
CXXFLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
CXXFLAGS+=" -Wno-macro-redefined -D__cpp_concepts=202002L"

cmake -S host/store -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
  -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DTAVIX_TEST_BUILD=OFF -DTAVIX_STORE_FUZZ=ON
cmake --build "$BUILD_DIR" --parallel 2 --target store_load_fuzzer

mkdir -p "$BUILD_DIR/corpus" artifacts/fuzz
"$BUILD_DIR/fuzz/store_load_fuzzer" \
  -max_total_time="$SECONDS_TO_RUN" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict=host/store/fuzz/stored-record.dict -artifact_prefix=artifacts/fuzz/ \
  "$BUILD_DIR/corpus" host/store/fuzz/corpus
echo "store load fuzzer: no failure in ${SECONDS_TO_RUN} s"
