#!/usr/bin/env bash
# Renders every drawing of a few sample plans, in English and Hindi, into
# build/samples/ (PNG), for looking at them as a user would:
#   default home, a 4-floor home with basement and tilt 23, a retail shop with
#   a home above, an eight-corner free-form plot.
# Usage: bash scripts/render_samples.sh [OUT_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
bin="$root/build/nakshara"
out="${1:-$root/build/samples}"
mkdir -p "$out"
[ -x "$bin" ] || { echo "build the program first (cmake --build build --target nakshara)" >&2; exit 1; }

floors_of() {  # the floor names of a plan, one a line
    local input=("$@")
    "$bin" render blueprint "${input[@]}" --floor '?' --out /dev/null.png 2>&1 |
        sed -n 's/.*(floors: \(.*\))$/\1/p' | sed 's/, /\n/g'
}

render_plan() {  # NAME [--input FILE]
    local name="$1"; shift
    for lang in en hi; do
        "$bin" render zonewheel "$@" --lang "$lang" --out "$out/$name-zonewheel-$lang.png"
        while IFS= read -r floor; do
            [ -n "$floor" ] || continue
            local slug
            slug="$(echo "$floor" | tr 'A-Z' 'a-z' | tr -c 'a-z0-9\n' '-' | sed 's/-\+/-/g; s/-$//')"
            for d in blueprint zonemap; do
                "$bin" render "$d" "$@" --floor "$floor" --lang "$lang" --out "$out/$name-$d-$slug-$lang.png"
            done
        done < <(floors_of "$@")
    done
}

render_plan default-home
for f in "$here"/samples/*.json; do
    render_plan "$(basename "$f" .json)" --input "$f"
done
echo "samples in $out"
