#!/usr/bin/env bash
# The host's C++ files must be laid out as .clang-format says; prints the
# files that are not and fails. Fix with: clang-format -i <file>.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z 'host/*.cpp' 'host/*.h' 'bench/*.cpp' 'bench/*.c' 'bench/*.h' \
  | xargs -0 clang-format --dry-run --Werror
echo "host C++ layout: as .clang-format says"
