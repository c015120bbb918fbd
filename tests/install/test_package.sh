#!/usr/bin/env bash
# Builds the Debian package and checks it as a user would meet it: lintian finds no error; extracted into a
# scratch root, the program answers --version without a display; started (offscreen) as a user who cannot
# write the program's folder, it keeps its settings and catalogues in that user's data folder, and a second
# start reads them back without replacing anything.
#   test_package.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
for tool in dpkg-deb cpack dpkg-buildflags dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
fail() { echo "FAIL: $*"; exit 1; }

deb=$(TOLVARI_NO_INSTALL=1 "$source_dir/package.sh" | tail -1)
deb="$source_dir/$deb"
[[ -f "$deb" ]] || fail "no package: $deb"

command -v lintian >/dev/null || fail "lintian is missing (scripts/install-deps.sh installs it)"
lintian --fail-on error "$deb" || fail "lintian reports errors"

stage=$(mktemp -d)
pid=
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
    chmod -R u+w "$stage" 2>/dev/null
    rm -rf "$stage"
}
trap cleanup EXIT
chmod 755 "$stage"
root="$stage/root"
dpkg -x "$deb" "$root"
for f in usr/bin/tolvari usr/share/tolvari/Tolvari_en.txt usr/share/tolvari/Tolvari_ru.txt \
         usr/share/tolvari/Tolvari_lt.txt usr/share/applications/org.tolvari.Tolvari.desktop \
         usr/share/icons/hicolor/scalable/apps/org.tolvari.Tolvari.svg \
         usr/share/icons/hicolor/256x256/apps/org.tolvari.Tolvari.png \
         usr/share/metainfo/org.tolvari.Tolvari.metainfo.xml usr/share/mime/packages/org.tolvari.Tolvari.xml \
         usr/share/man/man1/tolvari.1.gz usr/share/doc/tolvari/copyright usr/share/doc/tolvari/changelog.gz; do
    [[ -f "$root/$f" ]] || fail "the package lacks $f"
done
grep -q "^Exec=tolvari %f$" "$root/usr/share/applications/org.tolvari.Tolvari.desktop" || fail "launcher Exec"
grep -q "^MimeType=application/x-tolvari-meal-list;$" "$root/usr/share/applications/org.tolvari.Tolvari.desktop" \
    || fail "launcher MimeType"

version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$root/usr/bin/tolvari" --version --no-such-option)
[[ "$version" =~ ^Tolvari\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $version"
env -u DISPLAY "$root/usr/bin/tolvari" --help | grep -q -- "--version" || fail "--help"

# The program runs as a user who cannot write its folder: as root (who may write anywhere), as nobody.
home="$stage/home"
runtime="$stage/runtime"
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"
as_user=()
if [[ $(id -u) -eq 0 ]]; then
    chown 65534:65534 "$home" "$runtime"
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
    chmod a-w "$root/usr/bin"
fi
data="$home/.local/share/Tolvari"

# Starts the program, waits until it handles a termination request, and asks it to close.
run_and_close() {
    env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
        "${as_user[@]}" "$root/usr/bin/tolvari" &
    pid=$!
    for _ in $(seq 200); do
        caught=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
        (( 0x${caught:-0} & (1 << 14) )) && break  # SIGTERM (15) is handled: the window is up
        kill -0 "$pid" 2>/dev/null || fail "the program ended at start"
        sleep 0.1
    done
    sleep 0.5
    kill -TERM "$pid"
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not close when asked (a box waiting for an answer?)"
    wait "$pid" || fail "exit status $? after a termination request"
    pid=
}

run_and_close
for f in Tolvari_en.txt Tolvari_ru.txt Tolvari_lt.txt; do
    cmp -s "$root/usr/share/tolvari/$f" "$data/$f" || fail "$f was not copied into $data"
done
grep -q "^first_run_of_program=0" "$data/Tolvari.ini" || fail "the settings were not saved in $data"
[[ -z "$(ls -A "$root/usr/bin" | grep -v '^tolvari$')" ]] || fail "files were left beside the program"

# The second start reads the settings back (a run that changes nothing writes nothing) and keeps the
# user's catalogue.
printf '[Calories]\nfirst_run_of_program=0\nlanguage=2\nproduct_name_list_column_width=300\ncalories_per_day_to_maintain_your_weight=1881\n' > "$data/Tolvari.ini"
printf '\xEF\xBB\xBFMine;1;;;;' > "$data/Tolvari_ru.txt"
cp "$data/Tolvari.ini" "$stage/settings"
run_and_close
cmp -s "$stage/settings" "$data/Tolvari.ini" || fail "the second start did not read its settings back: $(cat "$data/Tolvari.ini")"
grep -q "Mine;1;" "$data/Tolvari_ru.txt" || fail "the user's catalogue was replaced"
echo "1 passed, 0 failed"
