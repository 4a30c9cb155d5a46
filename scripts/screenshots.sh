#!/usr/bin/env bash
# Makes the user guide's pictures from the real window: builds vantro-setup and vantro-sim,
# starts the simulator with the demonstration shop, and runs the window's screenshot tour under
# Xvfb once for each language, into docs/images/<language>/.
#   scripts/screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/${BUILD_DIR:-build}

scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build" -j"$(nproc)" --target vantro-setup vantro-sim vantro_translations >/dev/null

work=$(mktemp -d)
sim=
trap '[ -n "$sim" ] && kill "$sim" 2>/dev/null; rm -rf "$work"' EXIT
printf '1\r\n' >"$work/fkase.ini"
for language in sr sr@latin en; do
  # Settings of their own: no remembered port or language gets into the pictures.
  export XDG_CONFIG_HOME=$work/config-$language
  "$build/sim/vantro-sim" --demo --quiet --link "$work/register" >"$work/sim.out" 2>"$work/sim.log" &
  sim=$!
  for _ in $(seq 100); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
  device=$(head -n 1 "$work/sim.out")
  [ -n "$device" ] || { echo "screenshots: the simulator did not start" >&2; cat "$work/sim.log" >&2; exit 1; }
  out=$root/docs/images/$language
  mkdir -p "$out"
  (cd "$work" && xvfb-run -a -s "-screen 0 1024x768x24" "$build/src/app/vantro-setup" \
     --language "$language" --port "$device" --screenshot-tour "$out")
  kill "$sim"; wait "$sim" 2>/dev/null || true; sim=
  : >"$work/sim.out"
  echo "screenshots: $language in docs/images/$language/"
done
