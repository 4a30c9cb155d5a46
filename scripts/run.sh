#!/usr/bin/env bash
# Runs vantro-setup against the register simulator: installs what is missing, builds, starts
# vantro-sim with the demonstration shop on a pseudo-terminal and opens the window on it, in
# run-demo/ (where a default "fkase.ini" with address 1 is made if there is none). The
# simulator keeps its memory in run-demo/ between runs and stops when the window closes; the
# window keeps its settings (ports, language) in run-demo/config, apart from the user's own.
# Without a display the window runs under Xvfb and a screenshot is saved instead. Only the two
# programs and the translations are built; arguments go to vantro-setup (e.g. --language en).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/${BUILD_DIR:-build}

scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build" -j"$(nproc)" --target vantro-setup vantro-sim vantro_translations

workdir=$root/run-demo
mkdir -p "$workdir"
[ -e "$workdir/fkase.ini" ] || printf '1\r\n' >"$workdir/fkase.ini"

"$build/sim/vantro-sim" --demo --quiet --link "$workdir/vantro-sim.port" \
    --state "$workdir/vantro-sim.state" >"$workdir/vantro-sim.out" 2>"$workdir/vantro-sim.log" &
sim=$!
trap 'kill "$sim" 2>/dev/null || true; wait "$sim" 2>/dev/null || true' EXIT

# The simulator's first line is the device it opened.
for _ in $(seq 100); do
    [ -s "$workdir/vantro-sim.out" ] && break
    if ! kill -0 "$sim" 2>/dev/null; then
        echo "run.sh: the simulator did not start:" >&2
        cat "$workdir/vantro-sim.log" >&2
        exit 1
    fi
    sleep 0.1
done
device=$(head -n 1 "$workdir/vantro-sim.out")
if [ -z "$device" ]; then
    echo "run.sh: the simulator named no device" >&2
    exit 1
fi
echo "Simulated register on $device (address 1); working directory $workdir"

# Settings of its own: the demonstration pty must not become the port the menu start offers.
export XDG_CONFIG_HOME=$workdir/config
cd "$workdir"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    "$build/src/app/vantro-setup" --port "$device" "$@"
else
    shot=$workdir/vantro-setup.png
    xvfb-run -a "$build/src/app/vantro-setup" --port "$device" --screenshot "$shot" "$@"
    echo "No display: the window ran under Xvfb; its screenshot is $shot"
fi
