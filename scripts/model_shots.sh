#!/usr/bin/env bash
# Pictures of the 3D model to look at: the view from four sides, cut above
# the ground and the first floor, dark and light, for a four-floor home with
# a basement, a stilt home, an irregular plot and a gated society; the window's
# 3D card under a virtual display; and, when Debian's f3d is installed, the
# exported .glb and .obj as another viewer draws them.
#   bash scripts/model_shots.sh [OUT_DIR]      (default build/model-shots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/model-shots}
mkdir -p "$out"
bin=build/nakshara
samples=scripts/samples
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
echo '{"length":30,"breadth":40,"setback":5,"stilt":true,"floors":3}' > "$tmp/stilt.json"
echo '{"biz":"society","length":600,"breadth":600,"villas":20,"towerFloors":10}' > "$tmp/society.json"
echo '{"biz":"bungalow","length":100,"breadth":100}' > "$tmp/bungalow.json"
for input in "$samples/four-floors-basement-tilt23.json" "$samples/eight-corner-plot.json" "$tmp/stilt.json" \
             "$tmp/society.json" "$tmp/bungalow.json"; do
  name=$(basename "$input" .json)
  for yaw in 35 125 215 305; do
    "$bin" model --input "$input" --yaw "$yaw" --pitch 32 --out "$out/$name-yaw$yaw.png" 2>/dev/null
  done
  "$bin" model --input "$input" --yaw 215 --pitch 55 --dark --out "$out/$name-dark.png" 2>/dev/null
  for cut in 0 1; do
    "$bin" model --input "$input" --yaw 35 --pitch 58 --cut "$cut" --out "$out/$name-cut$cut.png" 2>/dev/null
  done
  "$bin" model --input "$input" --out "$out/$name.glb" 2>/dev/null
  "$bin" model --input "$input" --out "$out/$name.obj" 2>/dev/null
  if command -v f3d >/dev/null && command -v xvfb-run >/dev/null; then
    for ext in glb obj; do
      timeout 60 xvfb-run -a f3d --output="$out/$name-f3d-$ext.png" --resolution=960,600 --up=+Y \
        --camera-azimuth-angle=35 --camera-elevation-angle=30 "$out/$name.$ext" >/dev/null 2>&1 || true
    done
  fi
done
# The window's 3D & services tab, offscreen, English and Tamil, dark and light, wide and narrow.
cmake --build build -j2 --target nakshara-shots >/dev/null
build/nakshara-shots screenshot "$tmp/window" >/dev/null 2>&1 && cp "$tmp"/window/build_window_home*.png "$out/"
echo "pictures in $out"
