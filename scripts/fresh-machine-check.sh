#!/usr/bin/env bash
# Proves the README's two commands on a bare Debian 12: a minimal root (mmdebstrap, variant apt, from this
# machine's apt sources) receives the committed tree and nothing else; inside it ./test.sh must pass as root,
# then ./run.sh, as an ordinary user with sudo, must build and start the program offscreen, paint its
# catalogue with the default foods, and close cleanly on SIGTERM.
#   scripts/fresh-machine-check.sh [--refresh] [REVISION]
# REVISION is the commit to check (HEAD by default). --refresh makes the cached empty root anew.
# The empty root is kept as a tarball in TOLVARI_FRESH_CACHE (by default ~/.cache/tolvari-fresh-machine),
# beside the packages apt downloaded, so a later run starts in seconds; every run unpacks a fresh copy.
# Each step's log is in build-fresh-check/. Needs root rights (taken through sudo when it asks no password).
set -euo pipefail
checkout=$(cd "$(dirname "$0")/.." && pwd)
cache="${TOLVARI_FRESH_CACHE:-${XDG_CACHE_HOME:-${HOME:-/var/cache}/.cache}/tolvari-fresh-machine}"
logs="$checkout/build-fresh-check"
user=someone
suite=bookworm

refresh=0
revision=HEAD
for arg in "$@"; do
    case "$arg" in
        --refresh) refresh=1 ;;
        -h | --help) sed -n '2,11s/^# \{0,1\}//p' "$0"; exit 0 ;;
        -*) echo "unknown option: $arg" >&2; exit 2 ;;
        *) revision="$arg" ;;
    esac
done

# A check that cannot run must not pass quietly: CI would be green without having proved anything.
cannot() {
    echo >&2
    echo "!!! fresh-machine check CANNOT RUN: $*" >&2
    echo "!!! Nothing was proved; this is a failure, not a pass." >&2
    exit 1
}

if [[ $(id -u) -ne 0 ]]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        exec sudo -n env TOLVARI_FRESH_CACHE="$cache" "$0" "$@"
    fi
    cannot "making a Debian root needs root rights (run it as root, or with a sudo that asks no password)"
fi

commit=$(git -C "$checkout" rev-parse --verify "$revision^{commit}" 2>/dev/null) \
    || cannot "$revision is no commit of $checkout"

started=$(date +%s)
mkdir -p "$logs"
step_pid=
scratch=

cleanup() {
    local status=$?
    trap - EXIT INT TERM HUP
    # A step runs as the first process of its own PID and mount namespaces: ending it ends everything it
    # started, and its mounts (/proc, /dev, /tmp, the package cache) go with the namespace.
    if [[ -n "$step_pid" ]] && kill -0 "$step_pid" 2>/dev/null; then
        kill -KILL "$step_pid" 2>/dev/null || true
        wait "$step_pid" 2>/dev/null || true
    fi
    if [[ -n "$scratch" && -d "$scratch" ]]; then
        # Mounts never leave the namespace, but a root with anything mounted in it is never removed.
        local mounted
        mounted=$(findmnt -rn -o TARGET | grep -F "$scratch/" | sort -r || true)
        [[ -z "$mounted" ]] || umount -l $mounted 2>/dev/null || true
        rm -rf --one-file-system "$scratch"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Runs a step in the background (so a signal reaches the trap at once), prints its name and time, and on
# failure the end of its log, and then ends the check through ON_FAILURE (failed or cannot). Never called
# in a condition, so that set -e holds inside the step.
#   step NAME LOG ON_FAILURE COMMAND...
step() {
    local name="$1" log="$logs/$2" on_failure="$3"
    shift 3
    local t0 status=0
    t0=$(date +%s)
    printf '==> %-62s ' "$name"
    "$@" >"$log" 2>&1 &
    step_pid=$!
    wait "$step_pid" || status=$?
    step_pid=
    if [[ $status -ne 0 ]]; then
        printf 'FAILED after %s s (exit status %s)\n' "$(($(date +%s) - t0))" "$status"
        echo "--- the last lines of $log:"
        tail -n 40 "$log" | sed 's/^/    /'
        "$on_failure" "$name"
    fi
    printf 'ok, %s s\n' "$(($(date +%s) - t0))"
}
failed() {
    echo "fresh-machine check FAILED at: $1 (logs: $logs)" >&2
    exit 1
}

# --- the tools of the check itself ----------------------------------------------------------------------
if ! command -v mmdebstrap >/dev/null; then
    install_mmdebstrap() {
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq --no-install-recommends mmdebstrap
    }
    printf '==> %-62s ' "install mmdebstrap on this machine"
    install_mmdebstrap >"$logs/mmdebstrap-install.log" 2>&1 \
        || { echo FAILED; tail -n 20 "$logs/mmdebstrap-install.log"; cannot "mmdebstrap could not be installed"; }
    echo ok
fi
for tool in unshare chroot findmnt tar git sha256sum; do
    command -v "$tool" >/dev/null || cannot "$tool is missing on this machine"
done
unshare --mount --pid --fork true 2>/dev/null || cannot "this machine refuses new mount and PID namespaces"

# --- the empty root, made once ----------------------------------------------------------------------------
# The sources this machine's apt uses, so the root sees the same archive (and mirror) as the machine.
sources=()
[[ -s /etc/apt/sources.list ]] && grep -q '^[[:space:]]*deb' /etc/apt/sources.list && sources+=(/etc/apt/sources.list)
for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -f "$f" ]] && sources+=("$f")
done
[[ ${#sources[@]} -gt 0 ]] || cannot "this machine has no apt sources to make a Debian root from"
# sudo: the README's commands install through it when run as an ordinary user; passwd: to make that user.
include=sudo,passwd
key=$( (mmdebstrap --version; echo "$suite $include"; cat "${sources[@]}") | sha256sum | cut -c1-16)
tarball="$cache/debian12-apt-$key.tar"
mkdir -p "$cache/apt-archives/partial"
if [[ $refresh == 1 || ! -s "$tarball" ]]; then
    rm -rf "$cache"/debian12-apt-*
    make_root() {
        mmdebstrap --variant=apt --include="$include" --mode=root --format=tar "$suite" "$tarball.part" "${sources[@]}" \
            && mv "$tarball.part" "$tarball"
    }
    step "make an empty Debian 12 root (mmdebstrap, cached)" mmdebstrap.log cannot make_root
fi

# --- a fresh copy with the committed tree -----------------------------------------------------------------
scratch=$(mktemp -d "${TMPDIR:-/var/tmp}/tolvari-fresh.XXXXXX")
root="$scratch/root"
home="/home/$user"
tree="$home/tolvari"
unpack() {
    mkdir "$root"
    tar -C "$root" --numeric-owner -xpf "$tarball"
    cp -L /etc/resolv.conf "$root/etc/resolv.conf"
    chroot "$root" useradd --create-home --shell /bin/bash --groups sudo "$user"
    echo "$user ALL=(ALL:ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
    chmod 440 "$root/etc/sudoers.d/$user"
    mkdir "$root$tree"
    git -C "$checkout" archive --format=tar "$commit" | tar -C "$root$tree" -x
    chroot "$root" chown -R "$user:$user" "$tree"
}
step "unpack the root, add $user (sudo), copy ${commit:0:12}" unpack.log failed unpack

# Runs a command inside the root as a real system has it: its own /proc, the machine's /dev, a fresh /tmp.
# apt's downloads are kept in the cache, so a later run fetches nothing it fetched before.
in_root() {
    unshare --mount --propagation private --pid --fork --kill-child=SIGKILL \
        env ROOT="$root" ARCHIVES="$cache/apt-archives" bash -c '
            set -e
            mount -t proc proc "$ROOT/proc"
            mount --rbind /dev "$ROOT/dev"
            mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$ROOT/tmp"
            mount --bind "$ARCHIVES" "$ROOT/var/cache/apt/archives"
            exec chroot "$ROOT" "$@"' in_root "$@"
}
clean_env=(env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM=dumb)

# --- ./test.sh as root -------------------------------------------------------------------------------------
step "./test.sh as root" test.log failed \
    in_root "${clean_env[@]}" HOME=/root bash -c "cd '$tree' && ./test.sh"

# A test skipped for want of a tool is a package missing from the install script. The one expected skip
# needs the USDA source beside the checkout, which no bare machine has.
skipped=$(grep -E '\*\*\*(Skipped|Not Run)' "$logs/test.log" | grep -v ' default_catalogues_match_source ' || true)
if [[ -n "$skipped" ]]; then
    echo "tests that did not run:"
    echo "$skipped" | sed 's/^/    /'
    failed "./test.sh ran, but skipped tests"
fi

# --- ./run.sh as an ordinary user ---------------------------------------------------------------------------
# The user takes over the checkout the tests were built in, so the program is built once a run.
chroot "$root" chown -R "$user:$user" "$tree"
rows=$(grep -c '' "$root$tree/data/Tolvari_en.txt")
cat >"$root/run-as-user.sh" <<EOF
#!/bin/bash
# Starts ./run.sh as $user, offscreen, waits until the catalogue grid is painted with the default foods,
# then asks the program to end as a session's end would, and wants exit status 0.
set -u
uid=\$(id -u $user)
runtime=/run/user/\$uid
mkdir -p -m 700 "\$runtime" && chown $user: "\$runtime"
probe=/tmp/paint-probe
cd "$tree"
env -i HOME=$home USER=$user LOGNAME=$user PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 TERM=dumb \\
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="\$runtime" TOLVARI_PAINT_PROBE_FD=3 \\
    setpriv --reuid=$user --regid=$user --init-groups ./run.sh 3>"\$probe" &
pid=\$!
# ./run.sh builds first (the tests' build is reused), then becomes the program itself.
for ((i = 0; i < 6000; i++)); do
    grep -q '^paint $rows ' "\$probe" && break
    kill -0 \$pid 2>/dev/null || { wait \$pid; echo "./run.sh ended (status \$?) before the window showed $rows foods"; exit 1; }
    sleep 0.1
done
grep -q '^paint $rows ' "\$probe" || { echo "no paint of $rows foods within 10 minutes:"; tail "\$probe"; kill -KILL \$pid; exit 1; }
echo "the window painted its catalogue of $rows foods: \$(grep -c '^paint ' "\$probe") paint(s)"
[[ "\$(readlink /proc/\$pid/exe)" == "$tree/build/Tolvari" ]] || { echo "pid \$pid is not the program: \$(readlink /proc/\$pid/exe)"; exit 1; }
sleep 0.5
kill -TERM \$pid
for ((i = 0; i < 100; i++)); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
kill -0 \$pid 2>/dev/null && { echo "the program did not end within 10 s of SIGTERM"; kill -KILL \$pid; exit 1; }
wait \$pid
status=\$?
[[ \$status -eq 0 ]] || { echo "exit status \$status after SIGTERM"; exit 1; }
grep -q '^closed ' "\$probe" || { echo "the window never closed"; exit 1; }
grep -q '^first_run_of_program=0' "$tree/build/Tolvari.ini" || { echo "the settings were not saved beside the program"; exit 1; }
echo "ended on SIGTERM with exit status 0, window closed, settings saved"
EOF
chmod 755 "$root/run-as-user.sh"
step "./run.sh as $user: window with $rows foods, SIGTERM ends it" run.log failed \
    in_root "${clean_env[@]}" HOME=/root /run-as-user.sh
sed -n 's/^/    /p' "$logs/run.log" | tail -n 3

echo "fresh-machine check PASSED for ${commit:0:12} in $(($(date +%s) - started)) s (logs: $logs)"
