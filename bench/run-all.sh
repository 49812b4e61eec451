#!/usr/bin/env bash
# Runs every benchmark program, each printing its figures and its ratios against their targets, and
# ends with one line per program saying whether all its targets were met. Exits non-zero when any
# target was missed.
#
#   bench/run-all.sh [--busy] [BUILD_DIR]
#
# --busy runs a processor burner beside the benchmarks, one busy loop, so that the figures show
# what holds while the other core works for someone else. Build the benchmarks first, in Release:
#   cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release && ninja -C build-release
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
busy=0
if [ "${1:-}" = "--busy" ]; then
    busy=1
    shift
fi
build="$(cd "${1:-$root/build}" && pwd)"

burner=""
if [ "$busy" -eq 1 ]; then
    bash -c 'while :; do :; done' &
    burner=$!
    trap 'kill "$burner" 2>/dev/null' EXIT
    echo "A processor burner runs beside the benchmarks (pid $burner)."
fi

results=()
run() {
    local name="$1"
    shift
    echo
    echo "=== $name"
    if "$@"; then
        results+=("met     $name")
    else
        results+=("MISSED  $name")
    fi
}

run bench_info_process "$build/bench/bench_info_process"
run bench_load_memory "$build/bench/bench_load_memory"
# Five repetitions of every benchmark, in a random order, so that a benchmark and its baseline take
# turns and a slow spell of the machine falls on both instead of on one.
repeated=(--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true)
run bench_database "$build/bench/bench_database" "${repeated[@]}"
run bench_update "$build/bench/bench_update" "${repeated[@]}"
run bench_research "$build/bench/bench_research" "${repeated[@]}"
if [ -x "$build/bench/bench_lists" ]; then
    run bench_lists "$build/bench/bench_lists" "${repeated[@]}"
    run bench_thumbnail "$build/bench/bench_thumbnail" "${repeated[@]}"
    run startup.sh "$root/bench/startup.sh" "$build" 5
fi

echo
echo "=== Targets"
printf '  %s\n' "${results[@]}"
for result in "${results[@]}"; do
    if [[ "$result" == MISSED* ]]; then
        exit 1
    fi
done
