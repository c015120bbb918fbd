#!/usr/bin/env bash
# Builds Tolvari for speed and times what a user waits for, from outside the process, side by side with the
# tools a user already has: the program runs on a virtual X display and is watched through its paint probe
# by bench/outside, which pairs each of its runs with a reference run (ours first, then the reference
# first, alternately). A figure is the median of the per-pair ratios with their minimum and maximum, of RUNS
# pairs (default 7). Prints the figures and writes them to build-bench/bench-results.tsv.
set -euo pipefail
cd "$(dirname "$0")"
TOLVARI_BENCH=1 scripts/install-deps.sh
RUNS=${RUNS:-7}

# The reference sort runs under each catalogue's own locale. A missing one is made with localedef, which
# adds it to the locale archive: locale-gen would rebuild the archive from /etc/locale.gen and drop the
# locales made otherwise. Each is then proved in effect by a sample that sorts its own way and not as the
# C locale sorts it (é after f, ё after я, y after j); a reference run without it would time the wrong sort.
declare -A locale_sample=([en_US]='f é e' [ru_RU]='я ё ж' [lt_LT]='j y i')
declare -A locale_order=([en_US]='e é f' [ru_RU]='ё ж я' [lt_LT]='i y j')
locale_works() {
    LC_ALL="$1.UTF-8" locale -k LC_COLLATE 2>&1 | grep -q '^collate-nrules=[1-9]' &&
        [[ "$(printf '%s\n' ${locale_sample[$1]} | LC_ALL="$1.UTF-8" sort -f 2>/dev/null | paste -sd' ')" == \
            "${locale_order[$1]}" ]]
}
sudo=(); [[ $(id -u) -eq 0 ]] || sudo=(sudo)
for l in en_US ru_RU lt_LT; do
    locale_works "$l" || "${sudo[@]}" localedef -i "$l" -f UTF-8 "$l.UTF-8" >/dev/null 2>&1 || true
    if ! locale_works "$l"; then
        echo "bench: the reference locale $l.UTF-8 is missing or does not sort as $l does" \
            "(LC_ALL=$l.UTF-8 sort -f gives: $(printf '%s\n' ${locale_sample[$l]} | LC_ALL="$l.UTF-8" sort -f 2>&1 |
                paste -sd' ')); make it (localedef -i $l -f UTF-8 $l.UTF-8, from the locales package) and run" \
            "again" >&2
        exit 1
    fi
done

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench --target Tolvari outside bare_window make_catalogue make_off_export save_sorted \
    bench_startup bench_history bench_meals bench_usual_foods bench_recipe bench_grid_page >/dev/null
bin=build-bench/bench
# Beside the executable, so the program's folder can hold hard links rather than copies.
work=build-bench/bench-work
rm -rf "$work"
mkdir -p "$work"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/runtime}
mkdir -p -m 700 "$XDG_RUNTIME_DIR"

# One virtual display for every run of ours, on the first free number from 97.
display=97
while [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=":$display"
"$bin/outside" wait-display

echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "making the catalogues ..."
"$bin/make_catalogue" 1000000 en "$work/en.txt" "$work/en.names"
"$bin/save_sorted" "$work/en.txt" 1 "$work/en-sorted.txt" "$work/en-sorted.names"
# Russian and Lithuanian have a line fewer, so the paint after a switch from English is told by its rows.
for pair in "ru 2" "lt 3"; do
    set -- $pair
    "$bin/make_catalogue" 999999 "$1" "$work/$1.txt" "$work/$1.names"
    "$bin/save_sorted" "$work/$1.txt" "$2" "$work/$1-sorted.txt" "$work/$1-sorted.names"
done
# Each figure waits for a paint of its catalogue's rows: a file of other rows would make it wait in vain.
expect_rows() {
    local rows
    rows=$(awk 'END { print NR }' "$1")
    [[ "$rows" == "$2" ]] || { echo "bench: $1 has $rows lines, not $2" >&2; exit 1; }
}
for f in en en-sorted; do expect_rows "$work/$f.txt" 1000000; done
for f in ru ru-sorted lt lt-sorted; do expect_rows "$work/$f.txt" 999999; done
# A million-row export to import, and how many foods it adds to a catalogue holding only a byte-order mark.
"$bin/make_off_export" 1000000 "$work/off-products.csv" >"$work/off-products.adds"
printf '\xef\xbb\xbf' >"$work/empty-en.txt"

results=build-bench/bench-results.tsv
printf 'figure\tours\treference\tratio\tmin\tmax\tgoal\n' >"$results"
common=(--runs "$RUNS" --tsv "$results" --work "$work" --exe build-bench/Tolvari)
screenshot=()
command -v import >/dev/null && screenshot=(--screenshot build-bench/bench-ready.png)
printf '%-22s %10s %10s\n' figure ours reference

"$bin/outside" ready "${common[@]}" --name ready_sorted_en_1m --goal 0.25 --language 1 \
    --catalogue "en=$work/en-sorted.txt" --rows 1000000 "${screenshot[@]}" \
    -- LC_ALL=en_US.UTF-8 sort -f "$work/en-sorted.txt"
"$bin/outside" ready "${common[@]}" --name ready_sorted_ru_1m --goal 0.25 --language 2 \
    --catalogue "ru=$work/ru-sorted.txt" --rows 999999 -- LC_ALL=ru_RU.UTF-8 sort -f "$work/ru-sorted.txt"
"$bin/outside" ready "${common[@]}" --name ready_sorted_lt_1m --goal 0.25 --language 3 \
    --catalogue "lt=$work/lt-sorted.txt" --rows 999999 -- LC_ALL=lt_LT.UTF-8 sort -f "$work/lt-sorted.txt"
"$bin/outside" ready "${common[@]}" --name ready_unsorted_en_1m --goal 0.45 --language 1 \
    --catalogue "en=$work/en.txt" --rows 1000000 --rss peak_rss_1m 2.5 \
    -- LC_ALL=en_US.UTF-8 sort -f "$work/en.txt"
"$bin/outside" startup "${common[@]}" --name startup_default --goal 1.05 --language 1 \
    --catalogue en=data/Tolvari_en.txt --catalogue ru=data/Tolvari_ru.txt --catalogue lt=data/Tolvari_lt.txt \
    --rows "$(awk 'END { print NR }' data/Tolvari_en.txt)" --bare "$bin/bare_window" data/Tolvari_en.txt
# "d" then "dt", a common letter, the rarest pair of letters, a text with no match, and the shortest text
# whose first match is near the end; each a key at a time.
"$bin/outside" keystroke "${common[@]}" --name keystroke_worst_1m --goal 0.2 --language 1 \
    --echo keystroke_echo_1m --echo-goal 1.5 \
    --catalogue "en=$work/en-sorted.txt" --rows 1000000 --names "$work/en-sorted.names" \
    --texts dt,e,RARE,zzqx,LATE
# Four million foods, what a whole country's products make: how the load, its memory and a keystroke grow
# from a million.
"$bin/make_catalogue" 4000000 en "$work/en4.txt" "$work/en4.names"
"$bin/save_sorted" "$work/en4.txt" 1 "$work/en4-sorted.txt" "$work/en4-sorted.names"
for f in en4 en4-sorted; do expect_rows "$work/$f.txt" 4000000; done
"$bin/outside" ready "${common[@]}" --name ready_unsorted_en_4m --goal 0.45 --language 1 \
    --catalogue "en=$work/en4.txt" --rows 4000000 --rss peak_rss_4m 2.5 \
    -- LC_ALL=en_US.UTF-8 sort -f "$work/en4.txt"
"$bin/outside" keystroke "${common[@]}" --name keystroke_worst_4m --goal 0.2 --language 1 \
    --echo keystroke_echo_4m --echo-goal 1.5 \
    --catalogue "en=$work/en4-sorted.txt" --rows 4000000 --names "$work/en4-sorted.names" \
    --texts dt,e,RARE,zzqx,LATE
rm -f "$work"/en4*
"$bin/outside" save "${common[@]}" --name save_1m --goal 2.0 --language 1 \
    --catalogue "en=$work/en-sorted.txt" --rows 1000000
"$bin/outside" switch "${common[@]}" --name switch_1m --goal 0.3 --language 1 \
    --catalogue "en=$work/en-sorted.txt" --catalogue "ru=$work/ru-sorted.txt" --rows 1000000 --to-rows 999999 \
    -- LC_ALL=ru_RU.UTF-8 sort -f "$work/ru-sorted.txt"
"$bin/outside" import "${common[@]}" --name import_off_1m --goal 1.0 --language 1 \
    --catalogue "en=$work/empty-en.txt" --rows 0 --export "$work/off-products.csv" \
    --to-rows "$(cat "$work/off-products.adds")" --result "$work/off-imported.txt" --rss import_off_1m_rss 3

# In-process figures, on the offscreen platform.
export QT_QPA_PLATFORM=offscreen
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
row() { printf '%-36s %10s %14s\n' "$1" "$2" "$3"; }
journal=$(for _ in $(seq "$RUNS"); do "$bin/bench_startup" journal data; done | median)
plain=$(for _ in $(seq "$RUNS"); do "$bin/bench_startup" app data; done | median)
row "start-up, ten-year journal (ms)" "$journal" "$plain (none)"
# The History window with a weigh-in every day against the same journal without, run in pairs.
history=$(for _ in $(seq "$RUNS"); do
    printf '%s %s\n' "$("$bin/bench_history" data weighed 2>/dev/null)" "$("$bin/bench_history" data 2>/dev/null)"
done | awk '{ printf "%.3f %s %s\n", $1 / $2, $1, $2 }' | sort -n | awk '{ v[NR] = $0 } END { print v[int((NR + 1) / 2)] }')
read -r history_ratio history_weighed history_plain <<<"$history"
row "History window, 10 years (ms)" "$history_plain" "16.7 (frame)"
row "  weighed every day (ms)" "$history_weighed" "-"
row "  as a ratio to no weigh-ins (goal 1.2)" "$history_ratio" "-"
printf 'history_weighins_10y\t%s\t%s\t%s\t\t\t1.2\n' "$history_weighed" "$history_plain" "$history_ratio" >>"$results"
# The Down arrow's list of the foods eaten often against a bare edit's key, each pair in one process.
usual=$(for _ in $(seq "$RUNS"); do "$bin/bench_usual_foods" data 2>/dev/null; done |
    awk '{ printf "%.3f %s %s\n", $1 / $2, $1, $2 }' | sort -n | awk '{ v[NR] = $0 } END { print v[int((NR + 1) / 2)] }')
read -r usual_ratio usual_ours usual_edit <<<"$usual"
row "Down list, ten-year journal (ms)" "$usual_ours" "$usual_edit (edit key)"
row "  as a ratio to the edit's key (goal 2)" "$usual_ratio" "-"
printf 'usual_foods_down\t%s\t%s\t%s\t\t\t2\n' "$usual_ours" "$usual_edit" "$usual_ratio" >>"$results"
# A recipe of 30 ingredients saved into the million foods against the catalogue's load, in one process.
recipe=$(for _ in $(seq "$RUNS"); do "$bin/bench_recipe" "$work/en-sorted.txt" 2>/dev/null; done |
    awk '{ printf "%.3f %s %s\n", $1 / $2, $1, $2 }' | sort -n | awk '{ v[NR] = $0 } END { print v[int((NR + 1) / 2)] }')
read -r recipe_ratio recipe_ours recipe_load <<<"$recipe"
row "recipe of 30 into 1M foods (ms)" "$recipe_ours" "$recipe_load (load)"
row "  as a ratio to the load (goal 0.2)" "$recipe_ratio" "-"
printf 'recipe_30_into_1m\t%s\t%s\t%s\t\t\t0.2\n' "$recipe_ours" "$recipe_load" "$recipe_ratio" >>"$results"
# A new page of the grid after a jump of the search, the part of a key that the floor does not have.
page=$(for _ in $(seq "$RUNS"); do "$bin/bench_grid_page" "$work/en-sorted.txt" 2>/dev/null; done | sort -n |
    awk '{ v[NR] = $0 } END { print v[int((NR + 1) / 2)] }')
read -r page_ms page_thread <<<"$page"
row "a new grid page, 1M foods (ms)" "$page_ms" "$page_thread (thread)"
printf 'grid_page_1m\t%s\t%s\t\t\t\t-\n' "$page_ms" "$page_thread" >>"$results"
row "add a meal row to 10000 rows (ms)" \
    "$("$bin/bench_meals" --benchmark_format=csv 2>/dev/null | awk -F, '/AddMealRow/ { printf "%.2f", $3 }')" "-"

echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "written: $results"
