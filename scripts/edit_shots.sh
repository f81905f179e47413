#!/usr/bin/env bash
# Pictures of editing rooms on the Plan tab (a selection, a swap drag, a wall
# drag, a refused drag, a room chosen from the keyboard) and on the zoom page
# (a swap and a wall drag) into the folder given (default /tmp/nakshara-edits).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-/tmp/nakshara-edits}
mkdir -p "$out"
NAKSHARA_EDIT_SHOTS="$out" QT_QPA_PLATFORM=offscreen build/test_room_edit_layer >/dev/null
NAKSHARA_EDIT_SHOTS="$out" QT_QPA_PLATFORM=offscreen build/test_zoom_edits >/dev/null
ls "$out"
