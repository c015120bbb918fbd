#!/usr/bin/env bash
# The program as real processes on real data folders: one program per folder (a second start hands its files
# to the first and ends), a backup of the day at the first start, a lock left by a killed program taken
# over, two folders side by side, and a termination signal that ends the program and saves even while a
# box waits for an answer.
# test_processes.sh PROGRAM SOURCE_DIR
set -uo pipefail
program="$1"
source_dir="$2"
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen
# Each test has its own runtime folder, where the programs' sockets are.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
failed=0
passed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

# A portable copy: the program and its catalogues in a folder of their own, which is then its data folder.
copy() {
    mkdir -p "$work/$1"
    cp "$program" "$work/$1/Tolvari"
    cp "$source_dir"/data/Tolvari_{en,ru,lt}.txt "$work/$1/"
    printf '[Calories]\r\nfirst_run_of_program=0\r\n' >"$work/$1/Tolvari.ini"
}
# start NAME FOLDER [ARGS...]: the program in the background, its probe lines in $work/NAME.probe.
start() {
    local name=$1 folder=$2
    shift 2
    (cd "$work/$folder" && TOLVARI_PAINT_PROBE_FD=3 exec ./Tolvari "$@" 3>"$work/$name.probe" 2>"$work/$name.err") &
    pids+=($!)
    eval "pid_$name=$!"
}
pid_of() { eval "echo \$pid_$1"; }
# Waits until the window of NAME has painted its grid.
painted() {
    for ((i = 0; i < 300; i++)); do
        grep -q '^paint ' "$work/$1.probe" 2>/dev/null && return 0
        kill -0 "$(pid_of "$1")" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}
# ended NAME SECONDS: waits for NAME to end and leaves its status in $status; 1 when it is still running.
ended() {
    local pid
    pid=$(pid_of "$1")
    for ((i = 0; i < $2 * 10; i++)); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid"; status=$?; return 0; }
        sleep 0.1
    done
    return 1
}
today=$(date +%F)
meal_list() { printf '\xef\xbb\xbfApple;150;52;150;78;\r\nBread;100;265;100;265;' >"$1"; }

# A second start with a file: the first loads it, the second ends at once with status 0.
copy one
meal_list "$work/lunch.cal"
start first one
if painted first; then
    # Callers that send another kind of message, or half of one and go, are hung up on; the holder goes on
    # answering.
    python3 - "$XDG_RUNTIME_DIR" <<'PY' || fail "the holder's socket could not be reached"
import glob, socket, sys
path = glob.glob(sys.argv[1] + "/tolvari-*")[0]
for message in (b"not a hand-over, and long enough to be read as one", b"\x54\x6f\x6c\x31\x00\x00"):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.connect(path)
    s.sendall(message)
    s.close()
PY
    start second one "$work/lunch.cal"
    if ! ended second 20; then
        fail "a second start on the same folder kept running"
    elif [[ $status -ne 0 ]]; then
        fail "a second start ended with status $status: $(cat "$work/second.err")"
    else
        sleep 1
        grep -q '^Bread;100;265;100;265;' "$work/one/journal/$today.cal" 2>/dev/null \
            || fail "the file handed over did not reach the first program's day"
        # With no file, a second start only brings the first to the front.
        start third one
        ended third 20 && [[ $status -eq 0 ]] || fail "a second start without files did not end with status 0"
        passed=$((passed + 1))
    fi
    kill -TERM "$pid_first"
    ended first 20 && [[ $status -eq 0 ]] || fail "the first program did not end on SIGTERM"
    rows=$(grep -c ';' "$work/one/journal/$today.cal" 2>/dev/null)
    [[ "$rows" == 2 ]] || fail "the day holds $rows rows, not the 2 handed over"
    # The first start of the day kept the files as they were: the settings and the catalogues.
    [[ -f "$work/one/backups/$today/Tolvari.ini" && -f "$work/one/backups/$today/Tolvari_lt.txt" ]] \
        || fail "no backup of the day in backups/$today"
else
    fail "the first program never painted its window: $(cat "$work/first.err")"
fi

# A lock left by a killed program is taken over; two folders run side by side.
copy two
start killed two
if painted killed; then
    kill -KILL "$pid_killed"
    wait "$pid_killed" 2>/dev/null
    start after two
    painted after || fail "a start after a killed program did not open its window: $(cat "$work/after.err")"
    start beside one
    painted beside || fail "a program on another folder did not open its window beside it"
    kill -TERM "$pid_after" "$pid_beside"
    ended after 20 && [[ $status -eq 0 ]] || fail "the program that took over the lock did not end on SIGTERM"
    ended beside 20 && [[ $status -eq 0 ]] || fail "the program beside it did not end on SIGTERM"
    [[ $failed -eq 0 ]] && passed=$((passed + 1))
else
    fail "the program never painted its window: $(cat "$work/killed.err")"
fi

# SIGTERM while an error box waits (a file named on the command line that is not there): the box goes, the
# settings are saved, and the program ends with status 0.
copy three
printf '[Calories]\r\nfirst_run_of_program=1\r\n' >"$work/three/Tolvari.ini"
start boxed three "$work/nowhere.cal"
if painted boxed; then
    sleep 0.5
    kill -TERM "$pid_boxed"
    if ! ended boxed 10; then
        fail "SIGTERM did not end the program while its error box was open"
    elif [[ $status -ne 0 ]]; then
        fail "exit status $status after SIGTERM with a box open"
    elif ! grep -q '^first_run_of_program=0' "$work/three/Tolvari.ini"; then
        fail "the settings were not saved at SIGTERM with a box open"
    else
        passed=$((passed + 1))
    fi
else
    fail "the program never painted its window: $(cat "$work/boxed.err")"
fi

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
