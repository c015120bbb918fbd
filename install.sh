#!/usr/bin/env bash
# Installs Tolvari for this user, or removes it.
#   ./install.sh [--prefix DIR]            build and install (DIR defaults to ~/.local)
#   ./install.sh --uninstall [--prefix DIR] [--purge]
#                                           remove the program, its launcher, icons and metainfo; the settings
#                                           and catalogues in DIR/lib/tolvari stay unless --purge is given
# BUILD_DIR names an existing build to install from instead of building one (build-install/ by default).
set -euo pipefail
cd "$(dirname "$0")"
prefix="$HOME/.local"
uninstall=0
purge=0
while [[ $# -gt 0 ]]; do
    case "$1" in
        --prefix) prefix="${2:?--prefix needs a folder}"; shift 2 ;;
        --uninstall) uninstall=1; shift ;;
        --purge) purge=1; shift ;;
        *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
done
root="${DESTDIR:-}$prefix"
app="$root/lib/tolvari"
owned=(
    "$app/Tolvari"
    "$root/share/applications/org.tolvari.Tolvari.desktop"
    "$root/share/icons/hicolor/scalable/apps/org.tolvari.Tolvari.svg"
    "$root/share/icons/hicolor/256x256/apps/org.tolvari.Tolvari.png"
    "$root/share/metainfo/org.tolvari.Tolvari.metainfo.xml"
    "$root/share/mime/packages/org.tolvari.Tolvari.xml"
    # the names of earlier versions
    "$root/share/applications/tolvari.desktop"
    "$root/share/icons/hicolor/scalable/apps/tolvari.svg"
    "$root/share/icons/hicolor/256x256/apps/tolvari.png"
)

refresh_menus() {
    command -v update-desktop-database >/dev/null && update-desktop-database -q "$root/share/applications" || true
    command -v update-mime-database >/dev/null && update-mime-database "$root/share/mime" || true
    command -v gtk-update-icon-cache >/dev/null && gtk-update-icon-cache -q -t "$root/share/icons/hicolor" || true
}

if [[ $uninstall == 1 ]]; then
    rm -f "${owned[@]}"
    if [[ $purge == 1 ]]; then
        rm -rf "$app"
    elif [[ -d "$app" ]]; then
        echo "Kept your settings and catalogues in $app (--purge removes them)."
    fi
    refresh_menus
    exit 0
fi

# A build of its own, so that installing never makes another script rebuild everything.
build="${BUILD_DIR:-build-install}"
if [[ -z "${BUILD_DIR:-}" ]]; then
    scripts/install-deps.sh
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTOLVARI_BENCH=OFF >/dev/null
    cmake --build "$build" --target Tolvari
fi
cmake --install "$build" --prefix "$prefix"
chmod u+rwx "$app"  # the program writes its settings and catalogues here
refresh_menus
echo "Installed: $app/Tolvari (find Tolvari among your applications)"
