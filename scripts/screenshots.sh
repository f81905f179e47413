#!/usr/bin/env bash
# Grabs pictures of the window (English, Hindi, Tamil; dark and light;
# 1280 × 800 and 700 × 900) into shots/ (or the folder given), offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-shots}"
cmake --build build -j2 --target nakshara >/dev/null
QT_QPA_PLATFORM=offscreen build/nakshara screenshot "$out"
