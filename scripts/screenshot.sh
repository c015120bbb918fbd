#!/usr/bin/env bash
# Takes the README's screenshot: Tolvari under a virtual display with a small meal list typed in.
#   scripts/screenshot.sh OUT.png   (after TOLVARI_DESKTOP=1 scripts/install-deps.sh and a build)
set -euo pipefail
out=$(realpath -m "$1")
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp build/Tolvari data/Tolvari_*.txt "$work/"
printf '[Calories]\nfirst_run_of_program=0\n' > "$work/Tolvari.ini"
cat > "$work/drive.sh" <<'DRIVE'
set -e
./Tolvari & sleep 2
w=$(xdotool search --onlyvisible --name '^Tolvari$' | tail -1)
meal() { xdotool type --delay 40 "$1"; xdotool key Return; sleep 0.2; xdotool type --delay 40 "$2"; xdotool key Return; sleep 0.3; }
meal "oatmeal" "250"
meal "banana" "120"
meal "kefir" "200"
meal "buckwheat, boiled" "180"
meal "chicken breast, roasted" "150"
xdotool key Tab
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$w")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$OUT"
kill %1
DRIVE
(cd "$work" && OUT="$out" xvfb-run -a -s "-screen 0 800x760x24" bash drive.sh)
echo "$out"
