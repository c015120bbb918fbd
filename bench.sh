#!/usr/bin/env bash
# Builds Tolvari for speed and measures it side by side with the tools a user already has. Prints one line
# per figure: name, our time, the reference's time and the ratio; medians of RUNS runs (default 5).
set -euo pipefail
cd "$(dirname "$0")"
TOLVARI_BENCH=1 scripts/install-deps.sh
RUNS=${RUNS:-5}

# The reference sort runs under each catalogue's own locale.
need_locales=()
for l in en_US ru_RU lt_LT; do
    locale -a 2>/dev/null | grep -qi "^$l.utf-\?8$" || need_locales+=("$l")
done
if [[ ${#need_locales[@]} -gt 0 ]]; then
    sudo=(); [[ $(id -u) -eq 0 ]] || sudo=(sudo)
    for l in "${need_locales[@]}"; do
        "${sudo[@]}" sed -i "s/^# *$l.UTF-8 UTF-8/$l.UTF-8 UTF-8/" /etc/locale.gen
        grep -q "^$l.UTF-8 UTF-8" /etc/locale.gen || echo "$l.UTF-8 UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    done
    "${sudo[@]}" locale-gen >/dev/null
fi

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench >/dev/null
bin=build-bench/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/runtime}
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Milliseconds of a whole process, RUNS times.
process_ms() {
    for _ in $(seq "$RUNS"); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        echo $(((end - start) / 1000000))
    done | median
}
row() { printf '%-34s %12s %12s %8s\n' "$1" "$2" "$3" "$4"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf (b > 0 ? "%.2f" : "-"), a / b }'; }

for n in 10000 100000 1000000; do
    "$bin/make_catalogue" "$n" en "$work/en$n.txt" "$work/en$n.names"
done
for lang in ru lt; do
    "$bin/make_catalogue" 1000000 "$lang" "$work/${lang}1000000.txt"
done

row "figure" "ours (ms)" "reference" "ratio"
row "---" "---" "---" "---"
for n in 10000 100000 1000000; do
    ours=$("$bin/bench_catalogue" "$work/en$n.txt" 1 load "$RUNS")
    ref=$(process_ms env LC_ALL=en_US.UTF-8 sort -f "$work/en$n.txt")
    row "catalogue ready, English, $n" "$ours" "$ref (sort)" "$(ratio "$ours" "$ref")"
done
for pair in "ru 2 ru_RU" "lt 3 lt_LT"; do
    set -- $pair
    ours=$("$bin/bench_catalogue" "$work/${1}1000000.txt" "$2" load "$RUNS")
    ref=$(process_ms env LC_ALL=$3.UTF-8 sort -f "$work/${1}1000000.txt")
    row "catalogue ready, $3, 1000000" "$ours" "$ref (sort)" "$(ratio "$ours" "$ref")"
done

ours=$("$bin/bench_catalogue" "$work/en1000000.txt" 1 search 20)
ref=$(process_ms grep -F -i -m1 zzqx "$work/en1000000.names")
row "keystroke, no match, 1000000" "$ours" "$ref (grep)" "$(ratio "$ours" "$ref")"

ours=$(for _ in $(seq "$RUNS"); do "$bin/bench_startup" app data; done | median)
ref=$(for _ in $(seq "$RUNS"); do "$bin/bench_startup" bare data; done | median)
row "start-up to first paint" "$ours" "$ref (bare)" "$(ratio "$ours" "$ref")"

ours=$(for _ in $(seq "$RUNS"); do "$bin/bench_startup" journal data; done | median)
ref=$(for _ in $(seq "$RUNS"); do "$bin/bench_startup" app data; done | median)
row "start-up, ten-year journal" "$ours" "$ref (none)" "$(ratio "$ours" "$ref")"

ours=$(for _ in $(seq "$RUNS"); do "$bin/bench_history" data; done | median)
row "History window, first open, 10 years" "$ours" "16.7 (frame)" "$(ratio "$ours" 16.7)"

peak=$("$bin/bench_catalogue" "$work/en1000000.txt" 1 memory)
size=$(awk -v b="$(stat -c %s "$work/en1000000.txt")" 'BEGIN { printf "%.1f", b / 1048576 }')
row "peak memory, 1000000 (MiB)" "$peak" "$size (file)" "$(ratio "$peak" "$size")"

ours=$("$bin/bench_catalogue" "$work/en1000000.txt" 1 save "$RUNS")
row "save catalogue, 1000000" "$ours" "-" "-"
ours=$("$bin/bench_meals" --benchmark_format=csv 2>/dev/null | awk -F, '/AddMealRow/ { printf "%.2f", $3 }')
row "add a meal row to 10000 rows" "$ours" "-" "-"
