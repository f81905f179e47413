#!/usr/bin/env bash
# Grabs pictures of the window (English, Hindi, Tamil; dark and light;
# 1280 × 800 and 700 × 900), and the Details and 3D & services tabs for the
# default home and a retail shop with a home above (English and Tamil, dark
# and light), into shots/ (or the folder given), offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-shots}"
cmake --build build -j2 --target nakshara-shots >/dev/null
QT_QPA_PLATFORM=offscreen build/nakshara-shots screenshot "$out"
