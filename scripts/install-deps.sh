#!/usr/bin/env bash
# Installs, from Debian 12's packages, whatever the build, the tests and the program need and the machine
# lacks. Safe to run again: it installs nothing that is already there. The first list is everything a default
# build (every target) and its tests use; scripts/fresh-machine-check.sh proves it on a bare Debian 12. Each
# option that needs more adds its own.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config   # the build
    qt6-base-dev qt6-base-dev-tools    # Qt Core, Gui, Widgets, Test and their tools
    qt6-qpa-plugins libqt6gui6         # window-system plugins, the offscreen one for tests
    libicu-dev                         # collation keys for sorting catalogues
    fonts-dejavu-core                  # a font, so windows show text on a bare machine
    libbenchmark-dev                   # the benchmarks, built by default
    libx11-dev libxtst-dev             # the benchmarks' outside driver, built by default: its keys and clicks
    python3                            # the catalogue generator's check
    desktop-file-utils appstream       # the install test validates the launcher and the metainfo
    shared-mime-info                   # the meal-list file type, registered by the install
    qt6-translations-l10n              # Qt's own dialogs in Russian and Lithuanian
    dpkg-dev file lintian              # the package: its dependencies, and its check in the package test
)
if [[ "${TOLVARI_DESKTOP:-}" == 1 ]]; then
    packages+=(xvfb xauth imagemagick xdotool)  # screenshots under a virtual display
    packages+=(dbus at-spi2-core python3-gi gir1.2-atspi-2.0)  # what a screen reader hears (atspi-dump.sh)
fi
if [[ "${TOLVARI_FUZZ_TOOLS:-}" == 1 ]]; then
    packages+=(clang-14 libclang-rt-14-dev)  # libFuzzer and the sanitizers' runtime for clang
fi
if [[ "${TOLVARI_BENCH:-}" == 1 ]]; then
    packages+=(locales coreutils grep)  # the reference tools of the benchmarks, in the catalogues' locales
    packages+=(xvfb)  # the display the outside driver types and clicks on
fi

missing=()
for p in "${packages[@]}"; do
    [[ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" == installed ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
