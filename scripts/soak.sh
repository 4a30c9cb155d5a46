#!/usr/bin/env bash
# Soak: full article uploads and reads against the simulator on a pseudo-terminal, with random
# faults in every third cycle, run twice: from a plain build, where resident memory must not
# grow across the cycles, and from a sanitizer build (address, undefined, leaks at exit), which
# must stay clean. Not part of the default test run.
#   scripts/soak.sh [CYCLES] [FAULT_RATE]      defaults: 20 cycles, 0.0002 per fault per reply
# Builds into build-soak/ and build-soak-asan/; exits nonzero when either run finds a problem.
set -euo pipefail
cd "$(dirname "$0")/.."
cycles=${1:-20}
rate=${2:-0.0002}
case $cycles in '' | *[!0-9]*) echo "usage: $0 [CYCLES] [FAULT_RATE]" >&2; exit 2 ;; esac

scripts/install-deps.sh
build() { # DIR TYPE [CMAKE ARGS]: configure, then build only the soak program
  local dir=$1 type=$2
  shift 2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" --target vantro-soak -j"$(nproc)" >/dev/null
}
build build-soak RelWithDebInfo
build build-soak-asan Debug -DVANTRO_SANITIZE=ON

status=0
echo "== plain build: data and memory"
build-soak/tests/faults/vantro-soak --cycles "$cycles" --fault-rate "$rate" || status=1

# The sanitizer's quarantine holds freed memory on purpose, so memory is judged only above.
echo "== sanitizer build: address, undefined behaviour, leaks"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-soak-asan/tests/faults/vantro-soak --cycles "$cycles" --fault-rate "$rate" \
  --max-growth-kb -1 || status=1

[ "$status" -eq 0 ] && echo "soak: clean" || echo "soak: PROBLEMS (see above)" >&2
exit "$status"
