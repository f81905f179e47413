#!/usr/bin/env bash
# Regenerates the translation inventory i18n/inventory.json from the program
# itself (engine tables, plan records, t/tl/tNote literals of the sources) and
# assembles assets/i18n.json from i18n/lang/*.json. The inventory only grows:
# texts already listed stay (pass --fresh to start it anew).
#   scripts/texts.sh [--src DIR] [--fresh]
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${NAKSHARA:-build/nakshara}
if [[ ! -x $bin ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build -j2 --target nakshara
fi
src=.
args=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --src) src=$2; shift 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
"$bin" texts --src "$src" --out i18n/inventory.json ${args[@]+"${args[@]}"}
"$bin" texts --assemble --root .
