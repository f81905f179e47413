#!/usr/bin/env bash
# Opens a plan file from outside on a virtual display, as a file manager
# does: the program started on a file, then a second start handing another
# file to the running window. Prints the window titles and grabs the screen
# into DIR (default shots/) as open_first.png and open_handed.png.
set -euo pipefail
cd "$(dirname "$0")/.."
out="$(realpath -m "${1:-shots}")"
mkdir -p "$out"
cmake --build build -j2 --target nakshara >/dev/null
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cat > "$home/east.nakshara" <<'JSON'
{"format":"nakshara-plan","version":1,"name":"east","input":{"length":45.0,"breadth":60.0,"facing":"E"}}
JSON
cat > "$home/north.nakshara" <<'JSON'
{"format":"nakshara-plan","version":1,"name":"north","input":{"length":33.0,"breadth":47.0,"facing":"N"}}
JSON
cat > "$home/run.sh" <<SH
#!/usr/bin/env bash
export HOME="$home" XDG_CONFIG_HOME="$home/.config"
"$PWD/build/nakshara" "$home/east.nakshara" 2>/dev/null & pid=\$!
sleep 4
xwininfo -root -tree | grep -o '"[^"]*— Vediza Nakshara"' || true
import -window root "$out/open_first.png"
timeout 10 "$PWD/build/nakshara" "$home/north.nakshara" 2>/dev/null; echo "second start: status \$?"
sleep 2
xwininfo -root -tree | grep -o '"[^"]*— Vediza Nakshara"' || true
import -window root "$out/open_handed.png"
kill \$pid
SH
chmod +x "$home/run.sh"
xvfb-run -a -s "-screen 0 1280x860x24" "$home/run.sh"
