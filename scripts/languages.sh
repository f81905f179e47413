#!/usr/bin/env bash
# Pictures of the Plot, Plan and Details tabs in every language (or the codes
# given, joined by commas), and DIR/missing.json: the texts each language
# still shows in English.
#   scripts/languages.sh [DIR] [all|hi,ta,…]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/languages}
bin=${NAKSHARA_SHOTS:-build/nakshara-shots}
[[ -x $bin ]] || bash scripts/build.sh
"$bin" languages "$dir" "${2:-all}" 2>/dev/null
