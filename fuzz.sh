#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (and the address and undefined-behaviour sanitizers) and
# runs each one. ./fuzz.sh [SECONDS_EACH] (default 60) [RUNS_EACH] [TARGET...] (default all: catalogue
# meal_list ini numbers csv import_off import_fdc import_catalogue journal); findings are saved in
# build-fuzz/. FUZZ_SANITIZERS=undefined builds them with that sanitizer alone, in build-fuzz-undefined/: it
# finds less than the default (address,undefined) but runs several times as many inputs a second.
set -euo pipefail
cd "$(dirname "$0")"
TOLVARI_FUZZ_TOOLS=1 scripts/install-deps.sh
seconds=${1:-60}
runs=${2:--1}
shift $(($# < 2 ? $# : 2))
sanitizers=${FUZZ_SANITIZERS:-address,undefined}
build=build-fuzz
[[ "$sanitizers" == address,undefined ]] || build=build-fuzz-${sanitizers//,/-}
CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVARI_FUZZ=ON \
    -DTOLVARI_FUZZ_SANITIZERS="$sanitizers" -DBUILD_TESTING=OFF >/dev/null
targets=(catalogue meal_list ini numbers csv import_off import_fdc import_catalogue journal data_archive)
[[ $# -gt 0 ]] && targets=("$@")
# The longest input each takes: less where every input costs files written and read, or a sort.
declare -A max_len=([catalogue]=16384 [meal_list]=4096 [ini]=4096 [csv]=4096 [import_off]=8192
    [import_fdc]=4096 [import_catalogue]=4096 [journal]=4096 [data_archive]=8192)
cmake --build "$build" --target "${targets[@]/#/fuzz_}"
export QT_QPA_PLATFORM=offscreen
# The targets' files in memory where there is such a folder.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm
for t in "${targets[@]}"; do
    work=$build/corpus-$t
    mkdir -p "$work"
    echo "== fuzz_$t"
    (cd "$build" && "./fuzz/fuzz_$t" -max_total_time="$seconds" -runs="$runs" -max_len="${max_len[$t]:-65536}" \
        -print_final_stats=1 "corpus-$t" "../fuzz/corpus/$t" 2>&1 |
        grep -E "^(stat::number_of_executed_units|stat::average_exec_per_sec|==|SUMMARY|Done)" || true)
done
