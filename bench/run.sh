#!/usr/bin/env bash
# Builds the tree in Release into build-bench/ and measures how close the tools come to the
# limits of the line. Every figure is one line:
#
#   BENCH <name> <value> <unit> [goal <op> <target>]
#
# Figures without a goal are there to explain the others. The exit status is 0 when every goal
# is met, 1 when one is missed, 2 when a run failed.
#
# Environment: BENCH_RUNS (runs per timed figure, default 5), BENCH_NO_CALLGRIND=1 to skip the
# instruction counts, BENCH_BUILD (the build directory, default build-bench), BENCH_ONLY (a list
# of parts to run, of: files unpaced paced ser2net changed fleet fleet128 startup window
# traffic callgrind trace adapter; default all), BENCH_NO_SER2NET=1 to skip the ser2net part.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BENCH_BUILD:-$root/build-bench}
runs=${BENCH_RUNS:-5}

say() { printf '%s\n' "$*" >&2; }
die() {
    say "bench: $*"
    exit 2
}

# --- build -------------------------------------------------------------------------------
generator=()
if [[ ! -f $build/CMakeCache.txt ]] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release -DVANTRO_TESTS=OFF \
    >/dev/null || die "configuring failed"
cmake --build "$build" --parallel --target vantro-sim vantro-cli vantro-setup benchexec filebench \
    baretable linefloor trafficbench historybench >/dev/null || die "building failed"

sim=$build/sim/vantro-sim
cli=$build/src/cli/vantro-cli
app=$build/src/app/vantro-setup
exec_=$build/bench/benchexec

# --- a scratch directory with the configuration the programs expect ---------------------
work=$(mktemp -d)
sim_pid=
ser2net_pid=
fleet_pids=()
cleanup() {
    stop_ser2net
    stop_sim
    stop_fleet_sims
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 2' INT TERM
cd "$work"
printf '1\r\n' >fkase.ini
mkdir -m 700 xdg
# The runs keep their history in the scratch directory, not in the user's.
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/xdg XDG_DATA_HOME=$work/data

# Starts the simulator with the demonstration data and the given options; sets $port.
start_sim() {
    stop_sim
    "$sim" --demo --quiet "$@" >"$work/sim.out" 2>"$work/sim.err" &
    sim_pid=$!
    port=
    for _ in $(seq 100); do
        port=$(head -n 1 "$work/sim.out" 2>/dev/null || true)
        [[ -n $port ]] && return 0
        kill -0 "$sim_pid" 2>/dev/null || break
        sleep 0.05
    done
    die "vantro-sim did not start: $(cat "$work/sim.err")"
}

stop_sim() {
    if [[ -n $sim_pid ]]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
        sim_pid=
    fi
}

stop_ser2net() {
    if [[ -n $ser2net_pid ]]; then
        kill "$ser2net_pid" 2>/dev/null || true
        wait "$ser2net_pid" 2>/dev/null || true
        ser2net_pid=
    fi
}

# Whether something listens on 127.0.0.1:$1, from the kernel's table (asking by connecting
# would make ser2net open the device).
listens() {
    local hex
    hex=$(printf '0100007F:%04X' "$1")
    awk -v want="$hex" '$2 == want && $4 == "0A" { found = 1 } END { exit !found }' /proc/net/tcp
}

stop_fleet_sims() {
    local pid
    for pid in "${fleet_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    fleet_pids=()
}

# measure NAME [benchexec options] -- PROGRAM ARGS: runs it under benchexec, fails unless it
# ends with status 0; the result line is left in $result.
measure() {
    local name=$1
    shift
    result=$("$exec_" "$@" 2>"$work/$name.err") || die "$name: benchexec failed"
    [[ $(field status) == 0 ]] || die "$name failed ($result): $(tail -n 5 "$work/$name.err")"
}

field() { sed -n "s/.*\\b$1=\\([-0-9]*\\).*/\\1/p" <<<"$result"; }

# calc EXPRESSION: floating-point arithmetic.
calc() { awk "BEGIN { printf \"%.${2:-1}f\", $1 }"; }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

bench() { printf 'BENCH %s\n' "$*" | tee -a "$work/figures"; }

# part NAME: whether BENCH_ONLY asks for that part (all parts when it is empty).
part() { [[ -z ${BENCH_ONLY:-} || " $BENCH_ONLY " == *" $1 "* ]]; }

# pairs NAME VALUES...: sets $pm to the median of the per-pair ratios, and prints how many pairs
# there were and their spread.
pairs() {
    local name=$1
    shift
    local sorted
    sorted=$(printf '%s\n' "$@" | sort -g)
    bench "${name}_pairs $# pairs, from $(head -n 1 <<<"$sorted") to $(tail -n 1 <<<"$sorted")"
    pm=$(printf '%s\n' "$@" | median)
}

# floor_of N: linefloor's wall time for the read of articles 1 to N on $port.
floor_of() { "$build/bench/linefloor" "$port" "$1" || die "linefloor failed"; }

say "bench: $(nproc) cores, $runs runs per figure"

# --- the article file ---------------------------------------------------------------------
if part files; then
"$build/bench/filebench" | tee -a "$work/figures"
"$build/bench/historybench" | tee -a "$work/figures" || die "the history benchmark failed"
fi

# --- exchanges over an unpaced pseudo-terminal --------------------------------------------
# A full read makes 4200 exchanges (0x16 and 0x1E for each article); the upload file has a
# name and a barcode in every row, so its upload makes 4200 too (0x46 and 0x4E each).
exchanges=4200
"$build/bench/filebench" --write-table upload.csv || die "cannot write the upload table"
if part unpaced; then
start_sim
for op in read upload; do
    cpu=()
    wall=()
    for _ in $(seq "$runs"); do
        if [[ $op == read ]]; then
            measure cli-read --timeout 120 -- "$cli" --port "$port" --config fkase.ini \
                read-articles read.csv
        else
            measure cli-upload --timeout 120 -- "$cli" --port "$port" --config fkase.ini \
                upload-articles upload.csv
        fi
        cpu+=($(($(field user_us) + $(field sys_us))))
        wall+=("$(field wall_us)")
    done
    c=$(printf '%s\n' "${cpu[@]}" | median)
    w=$(printf '%s\n' "${wall[@]}" | median)
    bench "${op}_cpu_per_exchange $(calc "$c / $exchanges") us goal < 200"
    bench "${op}_wall_per_exchange $(calc "$w / $exchanges") us"
    bench "${op}_wall $(calc "$w / 1000" 0) ms"
done
stop_sim
fi

# --- decoding a long trace -------------------------------------------------------------------
# Real traces (a full read and a full upload, --trace of vantro-cli on the unpaced simulator),
# repeated to at least 200 MB, decoded to /dev/null: the rate and the peak memory.
if part trace; then
start_sim
rm -f read.trace upload.trace
measure trace-read --timeout 120 -- "$cli" --port "$port" --config fkase.ini --trace read.trace \
    read-articles trace.csv
measure trace-upload --timeout 120 -- "$cli" --port "$port" --config fkase.ini \
    --trace upload.trace upload-articles upload.csv
stop_sim
cat read.trace upload.trace >pair.trace
pair_bytes=$(stat -c %s pair.trace)
: >long.trace
for _ in $(seq $((200000000 / pair_bytes + 1))); do cat pair.trace; done >long.trace
trace_bytes=$(stat -c %s long.trace)
rate=()
rss=0
for _ in $(seq "$runs"); do
    measure decode --timeout 300 -- bash -c 'exec "$0" decode-trace "$1" >/dev/null' "$cli" \
        long.trace
    rate+=("$(calc "$trace_bytes / $(field wall_us)" 1)")
    ((rss = $(field maxrss_kb) > rss ? $(field maxrss_kb) : rss))
done
rm -f long.trace
bench "decode_trace_mb_per_s $(printf '%s\n' "${rate[@]}" | median) MB/s goal >= 50"
bench "decode_trace_peak_rss_mb $(calc "$rss / 1024") MB goal <= 64"
bench "decode_trace_size $(calc "$trace_bytes / 1000000" 0) MB"
fi

# --- a read at 9600 baud, 8N2 ---------------------------------------------------------------
# Per article: request 0x16 (8 bytes), its reply (47: 41 data bytes), request 0x1E (8) and its
# reply (14: the number and six barcode bytes), 11 bits a byte. The wall time is the whole
# vantro-cli run, start-up and saving the file included. linefloor makes the same exchanges
# with no tool at all: its ratio is the simulator's and the system's share. The window reads
# the same articles right after the floor, timed from its read button to the last reply
# (--bench-last prints that time): its overhead is taken pair by pair, over the floor of the
# moment before, so that the machine's drift from one pair to the next cancels out.
articles=100
line_us=$(calc "$articles * (8 + 47 + 8 + 14) * 11 * 1000000 / 9600" 0)
if part paced; then
start_sim --baud 9600
paced=()
floor=()
window=()
finish=()
overhead=()
ratio=()
for _ in $(seq "$runs"); do
    measure cli-paced --timeout 60 -- "$cli" --port "$port" --config fkase.ini \
        read-articles --last "$articles" paced.csv
    paced+=("$(field wall_us)")
    floor+=("$(floor_of "$articles")")
    ratio+=("$(calc "${paced[-1]} / ${floor[-1]}" 5)")
    measure gui-paced --timeout 60 -- "$app" --port "$port" --bench-read --bench-last "$articles"
    w=$(sed -n 's/^read_us \([0-9]*\)$/\1/p' "$work/gui-paced.err")
    [[ -n $w ]] || die "the window did not time its read: $(tail -n 5 "$work/gui-paced.err")"
    window+=("$w")
    finish+=("$(($(sed -n 's/^finish_us \([0-9]*\)$/\1/p' "$work/gui-paced.err") - w))")
    overhead+=("$(calc "$w / ${floor[-1]} - 1" 5)")
done
stop_sim
p=$(printf '%s\n' "${paced[@]}" | median)
f=$(printf '%s\n' "${floor[@]}" | median)
w=$(printf '%s\n' "${window[@]}" | median)
pairs paced_read_ratio "${ratio[@]}"
r=$pm
pairs gui_paced_read_overhead "${overhead[@]}"
o=$pm
bench "paced_read_ratio $(calc "$r" 4) x goal <= 1.01"
bench "paced_read_line_ratio $(calc "$p / $line_us" 4) x"
bench "paced_read_wall $(calc "$p / 1000" 0) ms"
bench "paced_read_line_time $(calc "$line_us / 1000" 0) ms"
bench "paced_floor_ratio $(calc "$f / $line_us" 4) x"
bench "gui_paced_read_overhead $(calc "$o" 4) ratio goal <= 0.003"
bench "gui_paced_read_ms $(calc "$w / 1000" 0) ms"
# After the last reply the window keeps the register image and writes the history: its own
# figure, not the line's.
bench "gui_paced_finish_ms $(calc "$(printf '%s\n' "${finish[@]}" | median) / 1000" 1) ms"
fi

# --- a paced read through a USB adapter's latency timer ---------------------------------------
# The same read of 100 articles on a simulator that holds each reply's bytes as an adapter with
# the common 16 ms latency timer does, against one without, in pairs: the cost the low-latency
# setting spares the user on an adapter that takes it.
if part adapter; then
start_sim --baud 9600
plain_port=$port
plain_pid=$sim_pid
sim_pid=
start_sim --baud 9600 --adapter-latency 16
ratio=()
slow=()
for _ in $(seq "$runs"); do
    measure adapter-none --timeout 60 -- "$cli" --port "$plain_port" --config fkase.ini \
        read-articles --last "$articles" adapter.csv
    none=$(field wall_us)
    measure adapter-16 --timeout 60 -- "$cli" --port "$port" --config fkase.ini \
        read-articles --last "$articles" adapter.csv
    slow+=("$(field wall_us)")
    ratio+=("$(calc "${slow[-1]} / $none" 4)")
done
stop_sim
kill "$plain_pid" 2>/dev/null || true
wait "$plain_pid" 2>/dev/null || true
pairs adapter_latency_read_ratio "${ratio[@]}"
bench "adapter_latency_read_ratio $pm x"
bench "adapter_latency_read_wall $(calc "$(printf '%s\n' "${slow[@]}" | median) / 1000" 0) ms"
fi

# --- the same paced read through ser2net --------------------------------------------------
# ser2net configured as docs/fleet.md says (raw TCP with nodelay, chardelay off) in front of
# the paced simulator: the read of the articles above through it, against the same read on the
# pseudo-terminal, in interleaved pairs; the figure is the median of the pairs' ratios.
if part ser2net && [[ ${BENCH_NO_SER2NET:-0} != 1 ]]; then
    articles=${articles:-100}
    ser2net=$(command -v ser2net || echo /usr/sbin/ser2net)
    [[ -x $ser2net ]] || die "ser2net is missing (scripts/install-deps.sh, or BENCH_NO_SER2NET=1)"
    start_sim --baud 9600
    tcp_port=
    for _ in $(seq 50); do
        candidate=$((20000 + RANDOM % 40000))
        listens "$candidate" || {
            tcp_port=$candidate
            break
        }
    done
    [[ -n $tcp_port ]] || die "no free port on 127.0.0.1 for ser2net"
    printf '%s\n' "connection: &register" \
        "    accepter: tcp(nodelay),127.0.0.1,$tcp_port" \
        "    connector: serialdev,$(readlink -f "$port"),9600n82,local" \
        "    options:" "      kickolduser: true" "      chardelay: false" >ser2net.yaml
    "$ser2net" -n -u -c ser2net.yaml >"$work/ser2net.err" 2>&1 &
    ser2net_pid=$!
    for _ in $(seq 200); do
        listens "$tcp_port" && break
        kill -0 "$ser2net_pid" 2>/dev/null || die "ser2net did not start: $(cat "$work/ser2net.err")"
        sleep 0.05
    done
    listens "$tcp_port" || die "ser2net does not listen: $(cat "$work/ser2net.err")"
    ratios=()
    net=()
    for _ in $(seq "$runs"); do
        measure net-paced --timeout 60 -- "$cli" --port "tcp://127.0.0.1:$tcp_port" \
            --config fkase.ini read-articles --last "$articles" net.csv
        n=$(field wall_us)
        net+=("$n")
        measure pty-paced --timeout 60 -- "$cli" --port "$port" --config fkase.ini \
            read-articles --last "$articles" pty.csv
        ratios+=("$(calc "$n / $(field wall_us)" 5)")
    done
    stop_ser2net
    stop_sim
    pairs ser2net_read_ratio "${ratios[@]}"
    bench "ser2net_read_ratio $(calc "$pm" 4) x goal <= 1.02"
    bench "ser2net_read_wall $(calc "$(printf '%s\n' "${net[@]}" | median) / 1000" 0) ms"
fi

# --- a changed-rows upload at 9600 baud ----------------------------------------------------
# Ten prices changed in the full table of the upload benchmark, uploaded against it as the
# baseline, over the line time of the full mass upload of the same file: per row request 0x46
# (47 bytes) and its acknowledgement (8), request 0x4E (14) and its acknowledgement (8).
# Each run is paired with linefloor's read of ten articles made right after it, the same 770
# bytes on the line: the figure is the median of the runs over their floors, times the floor's
# share of the full upload, so that a busy moment weighs on both sides alike.
if part changed; then
"$build/bench/filebench" --write-changed changed.csv || die "cannot write the changed table"
full_us=$(calc "2100 * (47 + 8 + 14 + 8) * 11 * 1000000 / 9600" 0)
ten_us=$(calc "10 * (47 + 8 + 14 + 8) * 11 * 1000000 / 9600" 0)
start_sim --baud 9600
# The upload alone (the goal); then, without a goal, as it runs by default: the ten rows'
# turnover read and kept in the history first.
ratio=()
walls=()
for _ in $(seq $(((runs + 1) / 2))); do
    measure cli-changed --timeout 60 -- "$cli" --port "$port" --config fkase.ini \
        upload-articles changed.csv --baseline upload.csv --no-save-turnover
    walls+=("$(field wall_us)")
    ratio+=("$(calc "${walls[-1]} / $(floor_of 10) * $ten_us / $full_us" 5)")
done
measure cli-changed-saved --timeout 60 -- "$cli" --port "$port" --config fkase.ini \
    upload-articles changed.csv --baseline upload.csv
saved_us=$(field wall_us)
stop_sim
pairs changed_upload_ratio "${ratio[@]}"
bench "changed_upload_ratio $(calc "$pm" 4) ratio goal <= 0.01"
bench "changed_upload_wall $(calc "$(printf '%s\n' "${walls[@]}" | median) / 1000" 0) ms"
bench "changed_upload_saved_wall $(calc "$saved_us / 1000" 0) ms"
bench "mass_upload_line_time $(calc "$full_us / 1000" 0) ms"
fi

# --- a fleet at 9600 baud ---------------------------------------------------------------------
# A department read (ten exchanges) on eight paced simulators in one fleet run, over the same
# read as a fleet of one, in alternating runs: what running registers at once costs over
# running one. Each register is a vantro-cli process of its own.
# start_fleet N: N paced simulators, their devices in fleet<N>.txt.
start_fleet() {
    local n=$1 i device
    for i in $(seq "$n"); do
        "$sim" --demo --quiet --baud 9600 >"$work/fleet-sim$i.out" 2>"$work/fleet-sim$i.err" &
        fleet_pids+=($!)
    done
    : >"fleet$n.txt"
    for i in $(seq "$n"); do
        device=
        for _ in $(seq 200); do
            device=$(head -n 1 "$work/fleet-sim$i.out" 2>/dev/null || true)
            [[ -n $device ]] && break
            sleep 0.05
        done
        [[ -n $device ]] || die "vantro-sim $i did not start: $(cat "$work/fleet-sim$i.err")"
        printf 'register-%s %s\n' "$i" "$device" >>"fleet$n.txt"
    done
    head -n 1 "fleet$n.txt" >fleet1.txt
}

# fleet_pairs N: the fleet of N against the fleet of one, in alternating runs; sets $f1, $fn
# and $fr (the median of the pairs' ratios).
fleet_pairs() {
    local n=$1 one=() many=() ratio=()
    mkdir -p fleet
    for _ in $(seq "$runs"); do
        measure fleet-one --timeout 60 -- "$cli" --config fkase.ini fleet fleet1.txt \
            read-departments 'fleet/{name}.csv'
        one+=("$(field wall_us)")
        measure fleet-many --timeout 120 -- "$cli" --config fkase.ini fleet "fleet$n.txt" \
            read-departments 'fleet/{name}.csv'
        many+=("$(field wall_us)")
        ratio+=("$(calc "${many[-1]} / ${one[-1]}" 4)")
    done
    f1=$(printf '%s\n' "${one[@]}" | median)
    fn=$(printf '%s\n' "${many[@]}" | median)
    pairs "fleet_${n}" "${ratio[@]}"
    fr=$pm
}

if part fleet; then
start_fleet 8
fleet_pairs 8
stop_fleet_sims
bench "fleet_ratio $(calc "$fr" 3) ratio goal <= 1.25"
bench "fleet_one_wall $(calc "$f1 / 1000" 0) ms"
bench "fleet_eight_wall $(calc "$fn / 1000" 0) ms"
fi

# The same with 128 registers: what the fleet costs beyond the line is each child's start-up.
if part fleet128; then
start_fleet 128
fleet_pairs 128
stop_fleet_sims
bench "fleet_128_ratio $(calc "$fr" 3) ratio goal <= 1.5"
bench "fleet_128_wall $(calc "$fn / 1000" 0) ms"
fi

# --- start-up to the painted window, against a bare Qt table window -----------------------
# Alternating runs, so that a busy moment of the machine weighs on both alike. A start takes a
# few tens of milliseconds and this machine's speed wanders from one to the next by a third:
# 21 pairs (with the default runs) keep the medians' ratio steady to a few hundredths.
if part startup; then
bare=()
setup=()
for _ in $(seq $((4 * runs + 1))); do
    measure bare --mark --timeout 30 -- "$build/bench/baretable"
    bare+=("$(field mark_us)")
    measure startup --mark --timeout 30 -- "$app" --exit-after-paint
    setup+=("$(field mark_us)")
done
b=$(printf '%s\n' "${bare[@]}" | median)
s=$(printf '%s\n' "${setup[@]}" | median)
bench "startup_ratio $(calc "$s / $b" 2) x goal <= 1.3"
bench "startup_ms $(calc "$s / 1000" 1) ms"
bench "startup_bare_ms $(calc "$b / 1000" 1) ms"
# The same in instructions, which the machine's load does not change: callgrind up to the
# first paint (both programs say "painted" there with puts).
if [[ ${BENCH_NO_CALLGRIND:-0} != 1 ]]; then
    command -v valgrind >/dev/null || die "valgrind is missing (or set BENCH_NO_CALLGRIND=1)"
    first_paint() {
        rm -f "$work"/paint.out*
        valgrind --tool=callgrind --dump-before=puts --callgrind-out-file="$work/paint.out" \
            "$@" >/dev/null 2>"$work/paint.err" || die "callgrind of $1 failed"
        # The first dump is the part before the first puts.
        sed -n 's/^\(summary\|totals\): *\([0-9]*\).*/\2/p' "$work/paint.out.1" | head -n 1
    }
    bi=$(first_paint "$build/bench/baretable")
    si=$(first_paint "$app" --exit-after-paint)
    bench "startup_instr_ratio $(calc "$si / $bi" 2) x goal <= 1.3"
    bench "startup_instr $(calc "$si / 1000000" 1) Minstr"
    bench "startup_bare_instr $(calc "$bi / 1000000" 1) Minstr"
fi
fi

# --- the window through a full read ---------------------------------------------------------
# Start-up, opening the port, 4200 exchanges with the grid, status line and progress bar
# painted as they change, and closing: the window's whole life, all of it counted against the
# exchanges.
if part window; then
start_sim
rss=0
cpu=()
wall=()
for _ in $(seq $(((runs + 1) / 2))); do
    measure gui-read --timeout 120 -- "$app" --port "$port" --bench-read
    ((rss = $(field maxrss_kb) > rss ? $(field maxrss_kb) : rss))
    cpu+=($(($(field user_us) + $(field sys_us))))
    wall+=("$(field wall_us)")
done
stop_sim
bench "gui_peak_rss_mb $(calc "$rss / 1024") MB goal < 120"
bench "gui_read_cpu_per_exchange $(calc "$(printf '%s\n' "${cpu[@]}" | median) / $exchanges") us goal < 200"
bench "gui_read_wall $(calc "$(printf '%s\n' "${wall[@]}" | median) / 1000" 0) ms"
fi

# --- the traffic view ------------------------------------------------------------------------
# A full unpaced read in the window (in-process simulator) with the view open and without it,
# alternately; the difference per frame, and over the line time of a full read at 9600 baud
# (per article 0x16 and its record, 0x1E and its barcode: 8 + 47 + 8 + 14 bytes).
if part traffic; then
without=()
with=()
for _ in $(seq "$runs"); do
    without+=("$("$build/bench/trafficbench" without 3 | sed -n 's/^read_us //p')")
    with+=("$("$build/bench/trafficbench" with 3 | sed -n 's/^read_us //p')")
done
[[ -n ${without[0]} && -n ${with[0]} ]] || die "trafficbench failed"
wo=$(printf '%s\n' "${without[@]}" | median)
wi=$(printf '%s\n' "${with[@]}" | median)
read_line_us=$(calc "2100 * (8 + 47 + 8 + 14) * 11 * 1000000 / 9600" 0)
bench "traffic_view_us_per_frame $(calc "($wi - $wo) / 8400" 1) us"
bench "traffic_view_paced_share $(calc "($wi - $wo) / $read_line_us" 5) ratio"
fi

# --- instructions per exchange --------------------------------------------------------------
if part callgrind && [[ ${BENCH_NO_CALLGRIND:-0} != 1 ]]; then
    command -v valgrind >/dev/null || die "valgrind is missing (or set BENCH_NO_CALLGRIND=1)"
    start_sim
    measure callgrind --timeout 240 -- valgrind --tool=callgrind \
        --callgrind-out-file="$work/callgrind.out" "$cli" --port "$port" --config fkase.ini \
        --timeout-ms 60000 read-articles --last "$articles" callgrind.csv
    stop_sim
    ir=$(sed -n 's/^\(summary\|totals\): *\([0-9]*\).*/\2/p' "$work/callgrind.out" | head -n 1)
    [[ -n $ir ]] || die "no instruction total in the callgrind output"
    bench "instructions_per_exchange $(calc "$ir / ($articles * 2)" 0) instr goal < 250000"
fi

# --- the verdict ----------------------------------------------------------------------------
awk '$5 == "goal" {
         v = $3; t = $7
         ok = ($6 == "<" && v < t) || ($6 == "<=" && v <= t) || ($6 == ">" && v > t) ||
              ($6 == ">=" && v >= t)
         if (!ok) { print "bench: missed: " $2 " " v " " $4 " (goal " $6 " " t ")" > "/dev/stderr"; missed++ }
     }
     END { exit missed > 0 }' "$work/figures" || exit 1
say "bench: every goal met"
