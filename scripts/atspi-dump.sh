#!/usr/bin/env bash
# What a screen reader hears, in each language: starts build/Tolvari on a virtual display with its own
# session bus and accessibility bus, and prints the AT-SPI tree of its window.
#   scripts/atspi-dump.sh [LANGUAGE ...]   (1 English, 2 Russian, 3 Lithuanian; all three by default)
# Needs: TOLVARI_DESKTOP=1 scripts/install-deps.sh and a build.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp build/Tolvari data/Tolvari_*.txt "$work/"
cp scripts/atspi-dump.py "$work/"
cat > "$work/session.sh" <<'SESSION'
set -e
/usr/libexec/at-spi-bus-launcher --launch-immediately &
sleep 1
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ./Tolvari &
sleep 3
/usr/bin/python3 atspi-dump.py
kill %2 %1 2>/dev/null || true
SESSION
for language in "${@:-1 2 3}"; do
    printf '[Calories]\nfirst_run_of_program=1\nlanguage=%s\n' "$language" > "$work/Tolvari.ini"
    echo "== language $language"
    (cd "$work" && xvfb-run -a dbus-run-session -- bash session.sh 2>/dev/null | grep -v "^SpiRegistry")
done
