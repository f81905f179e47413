#!/usr/bin/env bash
# Turns the mouse wheel over the Plot page of the real window under Xvfb
# (throw-away settings) and grabs the screen: the page scrolls, no value
# changes, so nothing is saved. Pictures in /tmp/wheel_after*.png.
#   xvfb-run -a -s "-screen 0 1280x800x24" bash scripts/wheel_check.sh
set -uo pipefail
cd "$(dirname "$0")/.."
cfg=$(mktemp -d)
export XDG_CONFIG_HOME=$cfg
build/nakshara &
app=$!
sleep 4
w=$(xdotool search --onlyvisible --name "Vediza" | head -1)
xdotool windowfocus --sync "$w" 2>/dev/null
for y in 500 300; do
  xdotool mousemove --window "$w" 640 "$y"
  for _ in $(seq 1 30); do xdotool click 5; sleep 0.05; done
  sleep 0.5
  import -window root "/tmp/wheel_after_$y.png"
done
kill "$app"
sleep 1
if grep -rq nakshara_input_v1 "$cfg"; then echo "the wheel changed an input"; grep -rh nakshara_input_v1 "$cfg"; exit 1; fi
echo "nothing changed"
