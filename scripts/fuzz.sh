#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for SECONDS seconds
# (default 60) on a throw-away copy of its seed corpus, so the stored corpus does not grow.
#   scripts/fuzz.sh [SECONDS]
# Exits nonzero when a target crashes; the crashing input is left in fuzz-out/<target>/. Copy it
# to fuzz/regressions/<target>/ to have ctest replay it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
case $seconds in '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;; esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTRO_FUZZ=ON -DVANTRO_TESTS=OFF >/dev/null
echo "building the fuzz targets in build-fuzz/"
cmake --build build-fuzz --target fuzz_targets -j"$(nproc)" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log" >&2; exit 1; }
mkdir -p fuzz-out
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
# The file targets write and read a file or two per input, each saved with fdatasync: in memory
# where the machine has it, so the disk does not set their pace.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

failed=()
summary=()
while read -r target; do
  [ -n "$target" ] || continue
  corpus="$work/$target"
  mkdir -p "$corpus" "fuzz-out/$target"
  [ -d "fuzz/corpus/$target" ] && cp -R "fuzz/corpus/$target/." "$corpus/"
  inputs=("$corpus")
  [ -d "fuzz/regressions/$target" ] && inputs+=("fuzz/regressions/$target")
  log="fuzz-out/$target/fuzz.log"
  echo "== $target: ${seconds}s"
  status=0
  "build-fuzz/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="fuzz-out/$target/" "${inputs[@]}" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n1)
  line="$target: ${runs:-?} executions, ${rate:-?}/s"
  if [ "$status" -ne 0 ]; then
    line="$line, CRASHED (exit $status; see $log)"
    failed+=("$target")
    tail -n 30 "$log" >&2
  fi
  summary+=("$line")
done <build-fuzz/fuzz/targets.txt

printf '%s\n' "${summary[@]}"
[ ${#failed[@]} -eq 0 ] || { echo "crashed: ${failed[*]}" >&2; exit 1; }
