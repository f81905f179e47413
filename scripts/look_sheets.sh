#!/usr/bin/env bash
# Pictures of the sheets, the report and the DXF to look at:
#   scripts/look_sheets.sh [OUT_DIR]
# A3 sheet at 1:100, the report's pages in English, Hindi and Tamil, and the
# DXF opened in LibreCAD under Xvfb (when librecad and imagemagick are installed).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-/tmp/nakshara-look}
mkdir -p "$out"
bin=build/nakshara
$bin sheet blueprint --paper A3 --scale 100 --out "$out/sheet-a3-100.pdf"
pdftoppm -r 60 -png "$out/sheet-a3-100.pdf" "$out/sheet-a3-100"
for lang in en hi ta; do
  $bin report --lang "$lang" --out "$out/report-$lang.pdf"
  pdftoppm -r 45 -png "$out/report-$lang.pdf" "$out/report-$lang"
done
$bin dxf --out "$out/plan.dxf"
if command -v librecad >/dev/null && [ -x /usr/bin/import ]; then
  # A home of its own, past LibreCAD's first-run questions.
  home=$(mktemp -d)
  mkdir -p "$home/.config/LibreCAD"
  printf '[Startup]\nFirstLoad=0\n' > "$home/.config/LibreCAD/LibreCAD.conf"
  HOME=$home xvfb-run -a -s "-screen 0 1600x1000x24" bash -c "
    librecad '$out/plan.dxf' >/dev/null 2>&1 & pid=\$!
    sleep 12
    if command -v xdotool >/dev/null; then  # maximise and zoom to the whole drawing
      w=\$(xdotool search --name LibreCAD | tail -1)
      xdotool windowsize \$w 1600 1000 windowfocus --sync \$w
      sleep 1; xdotool type za; xdotool key Return; sleep 2
    fi
    /usr/bin/import -window root '$out/librecad.png'
    kill \$pid"
  rm -rf "$home"
fi
ls "$out"
