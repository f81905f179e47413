#!/usr/bin/env bash
# Start-up time on a virtual display: from the process's start to the first
# painted plan, with a fresh settings folder each time and a plot link on the
# command line (so the window opens on the Plan tab). Prints each run and the
# median of RUNS (default 10) in milliseconds.
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-10}"
cmake --build build -j2 --target nakshara >/dev/null
if [ -z "${NAKSHARA_IN_XVFB:-}" ]; then
    NAKSHARA_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
bin="$PWD/build/nakshara"
times=()
for i in $(seq "$runs"); do
    home=$(mktemp -d)
    log="$home/stderr.txt"
    t0=$(date +%s%N)
    HOME="$home" XDG_CONFIG_HOME="$home/.config" NAKSHARA_MARK_FIRST_PLAN=1 \
        "$bin" 'l=40&b=60&facing=E' 2>"$log" & pid=$!
    mark=""
    for _ in $(seq 1000); do
        mark=$(grep -m1 -o 'first plan painted [0-9]*' "$log" 2>/dev/null || true)
        [ -n "$mark" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -rf "$home"
    if [ -z "$mark" ]; then echo "run $i: no plan was painted" >&2; exit 1; fi
    ms=$(( (${mark##* } - t0) / 1000000 ))
    echo "run $i: $ms ms"
    times+=("$ms")
done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {m = NR % 2 ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2; print "median: " m " ms"}'
