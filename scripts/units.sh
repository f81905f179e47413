#!/usr/bin/env bash
# Pictures of the Plot, Plan and Details tabs in metres and square metres in
# every language (or the codes given, joined by commas), and DIR/missing.json:
# per language the texts still in English and those that still show feet.
#   scripts/units.sh [DIR] [all|hi,ta,…]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/units}
bin=${NAKSHARA_SHOTS:-build/nakshara-shots}
[[ -x $bin ]] || bash scripts/build.sh
"$bin" languages "$dir" "${2:-all}" --units m 2>/dev/null
