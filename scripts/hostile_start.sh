#!/usr/bin/env bash
# Starts the window on a virtual display with hostile surroundings and grabs
# the screen after a few seconds, to see that it opens and what it says:
#   fifo      a FIFO at the settings path and an 80,000-deep shared profile
#   readonly  a settings folder that cannot be written (the one-line notice)
# Needs xvfb and xwd (Debian's x11-apps). PNGs go to DIR (default shots/).
#   scripts/hostile_start.sh [DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-shots}
mkdir -p "$out"
bin=$PWD/build/nakshara
command -v xwd >/dev/null || { echo "hostile_start: install x11-apps for xwd" >&2; exit 2; }
for kind in fifo readonly; do
  home=$(mktemp -d)
  mkdir -p "$home/config" "$home/appdata/TARVI"
  if [ "$kind" = fifo ]; then
    mkdir -p "$home/config/Tarvi"
    mkfifo "$home/config/Tarvi/Nakshara.conf"
    /usr/bin/python3 -c "print('[' * 80000 + ']' * 80000)" > "$home/appdata/TARVI/profile.json"
  else
    echo x > "$home/config/Tarvi"
  fi
  HOME=$home XDG_CONFIG_HOME=$home/config APPDATA=$home/appdata timeout 60 \
    xvfb-run -a -s '-screen 0 1280x800x24' sh -c "'$bin' 2>/dev/null & P=\$!; sleep 9; xwd -root -silent > '$home/shot.xwd'; kill \$P" || true
  /usr/bin/python3 - "$home/shot.xwd" "$out/hostile_$kind.png" <<'PY'
import struct, sys, zlib
d = open(sys.argv[1], 'rb').read()
f = struct.unpack('>25I', d[:100])
w, h, bpl, off = f[4], f[5], f[12], f[0] + f[19] * 12
rows = []
for y in range(h):
    r = d[off + y * bpl: off + y * bpl + w * 4]
    rows.append(b'\0' + bytes(v for x in range(w) for v in (r[4 * x + 2], r[4 * x + 1], r[4 * x])))
c = lambda t, b: struct.pack('>I', len(b)) + t + b + struct.pack('>I', zlib.crc32(t + b) & 0xffffffff)
open(sys.argv[2], 'wb').write(b'\x89PNG\r\n\x1a\n' + c(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) +
                              c(b'IDAT', zlib.compress(b''.join(rows), 6)) + c(b'IEND', b''))
PY
  echo "$out/hostile_$kind.png"
  rm -rf "$home"
done
