#!/usr/bin/env bash
# Installs into a temporary folder and checks what lands there: the program and its catalogues in one writable
# folder, a launcher and metainfo that their validators accept, icons; a second install keeps the user's
# catalogue; an uninstall removes the program and keeps the user's data unless asked.
set -euo pipefail
source_dir="$1"
build_dir="$2"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
prefix=/home/someone/.local
root="$stage$prefix"
export DESTDIR="$stage"
fail() { echo "FAIL: $*"; exit 1; }

BUILD_DIR="$build_dir" "$source_dir/install.sh" --prefix "$prefix" >/dev/null
for f in lib/tolvari/Tolvari lib/tolvari/Tolvari_en.txt lib/tolvari/Tolvari_ru.txt lib/tolvari/Tolvari_lt.txt \
         share/applications/org.tolvari.Tolvari.desktop share/icons/hicolor/scalable/apps/org.tolvari.Tolvari.svg \
         share/icons/hicolor/256x256/apps/org.tolvari.Tolvari.png share/metainfo/org.tolvari.Tolvari.metainfo.xml \
         share/mime/packages/org.tolvari.Tolvari.xml; do
    [[ -f "$root/$f" ]] || fail "missing $f"
done
[[ -w "$root/lib/tolvari" ]] || fail "the program's folder is not writable"
grep -qx "Exec=$prefix/lib/tolvari/Tolvari %f" "$root/share/applications/org.tolvari.Tolvari.desktop" || fail "launcher Exec"
cmp -s "$source_dir/data/Tolvari_en.txt" "$root/lib/tolvari/Tolvari_en.txt" || fail "catalogue differs"
# The validators come with scripts/install-deps.sh; a check that is not made must not look like a pass.
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
desktop-file-validate "$root/share/applications/org.tolvari.Tolvari.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/org.tolvari.Tolvari.metainfo.xml" >/dev/null \
    || fail "appstreamcli validate"

echo "Mine;1;;;;" > "$root/lib/tolvari/Tolvari_en.txt"
echo "[Calories]" > "$root/lib/tolvari/Tolvari.ini"
BUILD_DIR="$build_dir" "$source_dir/install.sh" --prefix "$prefix" >/dev/null
grep -q "^Mine;1;" "$root/lib/tolvari/Tolvari_en.txt" || fail "a second install replaced the user's catalogue"

"$source_dir/install.sh" --uninstall --prefix "$prefix" >/dev/null
[[ ! -e "$root/lib/tolvari/Tolvari" && ! -e "$root/share/applications/org.tolvari.Tolvari.desktop" ]] || fail "uninstall left files"
[[ -f "$root/lib/tolvari/Tolvari.ini" && -f "$root/lib/tolvari/Tolvari_en.txt" ]] || fail "uninstall removed user data"
"$source_dir/install.sh" --uninstall --purge --prefix "$prefix" >/dev/null
[[ ! -e "$root/lib/tolvari" ]] || fail "--purge left the data"
echo "1 passed, 0 failed"
