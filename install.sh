#!/usr/bin/env bash
# Installs Tolvari for this user, or removes it.
#   ./install.sh [--prefix DIR]            build and install (DIR defaults to ~/.local)
#   ./install.sh --uninstall [--prefix DIR] [--purge]
#                                           remove the program, its launcher, icons and metainfo; the settings
#                                           and catalogues in DIR/lib/tolvari stay unless --purge is given
# BUILD_DIR names an existing build to install from instead of building one.
set -euo pipefail
cd "$(dirname "$0")"
prefix="$HOME/.local"
uninstall=0
purge=0
while [[ $# -gt 0 ]]; do
    case "$1" in
        --prefix) prefix="$2"; shift 2 ;;
        --uninstall) uninstall=1; shift ;;
        --purge) purge=1; shift ;;
        *) echo "unknown option: $1" >&2; exit 2 ;;
    esac
done
root="${DESTDIR:-}$prefix"
app="$root/lib/tolvari"
owned=(
    "$app/Tolvari"
    "$root/share/applications/tolvari.desktop"
    "$root/share/icons/hicolor/scalable/apps/tolvari.svg"
    "$root/share/icons/hicolor/256x256/apps/tolvari.png"
    "$root/share/metainfo/org.tolvari.Tolvari.metainfo.xml"
)

refresh_menus() {
    command -v update-desktop-database >/dev/null && update-desktop-database -q "$root/share/applications" || true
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

build="${BUILD_DIR:-build}"
if [[ -z "${BUILD_DIR:-}" ]]; then
    scripts/install-deps.sh
    BUILD_TYPE=Release ./build.sh
fi
cmake --install "$build" --prefix "$prefix"
chmod u+rwx "$app"  # the program writes its settings and catalogues here
refresh_menus
echo "Installed: $app/Tolvari (find Tolvari among your applications)"
