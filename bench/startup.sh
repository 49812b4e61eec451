#!/usr/bin/env bash
# How long the desktop program takes from its start to a usable main window (the loading window
# faded out, start-up step 30) with a catalogue of 100,000 games and no greeting pause, against the tool's own load of
# the same file (`vantrel-tool info`, a whole process too). Target: at most 1.6 x that load plus
# 0.3 s, the start timer and the fade. Runs on a virtual display; exits non-zero when missed.
#
#   bench/startup.sh [BUILD_DIR] [RUNS] [GAMES]
#
# Build first: ninja -C build vantrel vantrel-tool bench_write_catalogue
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-5}"
games="${3:-100000}"

work="$(mktemp -d "${TMPDIR:-/tmp}/vantrel-startup.XXXXXX")"
trap 'rm -rf "$work"' EXIT
home="$work/home"
mkdir -p "$home"
cp -r "$root/assets/demo/." "$home/"
# The greeting's two update pauses (about a second) are a wait the program makes on purpose, not
# work: they are set to nothing, so that what is measured is the start-up's own work.
printf '[update]\r\npause_ms=0\r\n' >"$home/Vantrel.ini"
"$build/bench/bench_write_catalogue" "$games" "$home/Vantrel.xml"

# The tool's load, whole processes, one first to bring the file into the page cache.
"$build/src/cli/vantrel-tool" --home "$home" info >/dev/null
load_times=()
for _ in $(seq "$runs"); do
    started=$(date +%s%N)
    "$build/src/cli/vantrel-tool" --home "$home" info >/dev/null
    load_times+=($(( ($(date +%s%N) - started) / 1000000 )))
done

engine_flags="--disable-gpu"
if [ "$(id -u)" -eq 0 ]; then
    engine_flags="$engine_flags --no-sandbox"
fi
export QTWEBENGINE_CHROMIUM_FLAGS="$engine_flags" VANTREL_HOME="$home" PROGRAM="$build/src/app/vantrel" RUNS="$runs"
# One display for all runs, started before any is timed; every run is a fresh program.
startup_times=$(xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    for run in $(seq 0 "$RUNS"); do
        rm -f "$VANTREL_HOME/debug.txt"
        started=$(date +%s%N)
        "$PROGRAM" -debug >/dev/null 2>&1 &
        program=$!
        while :; do
            step="$(tr -d "\r\n" 2>/dev/null <"$VANTREL_HOME/debug.txt" || true)"
            if [ -n "$step" ] && [ "$step" -ge 30 ]; then
                break
            fi
            if ! kill -0 "$program" 2>/dev/null; then
                echo "the program ended before its main window was usable" >&2
                exit 1
            fi
            sleep 0.005
        done
        elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
        kill "$program"
        wait "$program" 2>/dev/null || true
        # The first run warms the caches of the libraries and the browser engine.
        if [ "$run" -gt 0 ]; then
            echo "$elapsed"
        fi
    done
')

summary() {
    sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "median %7.0f ms   min %7.0f   max %7.0f\n", m, v[1], v[NR] }'
}
median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

load_median=$(printf '%s\n' "${load_times[@]}" | median)
startup_median=$(printf '%s\n' $startup_times | median)
echo "$games games, $runs runs each"
echo "  vantrel-tool info             $(printf '%s\n' "${load_times[@]}" | summary)"
echo "  start to usable main window   $(printf '%s\n' $startup_times | summary)"
awk -v s="$startup_median" -v l="$load_median" 'BEGIN {
    limit = 1.6 * l + 300
    printf "  start-up / (1.6 x load + 0.3 s) %5.2fx   target <= 1.0x: %s\n", s / limit, s <= limit ? "met" : "MISSED"
    exit s <= limit ? 0 : 1 }'
