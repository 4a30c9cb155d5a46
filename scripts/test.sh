#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite with ctest.
#   scripts/test.sh              normal build in build/
#   scripts/test.sh --sanitize   address and undefined sanitizers, in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
if [ "${1:-}" = "--sanitize" ]; then
  BUILD_DIR=build-asan BUILD_TYPE=Debug scripts/build.sh -DVANTRO_SANITIZE=ON
  dir=build-asan
else
  scripts/build.sh
  dir=build
fi
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
