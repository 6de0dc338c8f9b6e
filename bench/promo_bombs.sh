#!/usr/bin/env bash
# The whole game against a promo server sending picture bombs: every picture the menu asks for is
# a 4096 x 4096 PNG of one colour (some 75 KB unpacking to 64 MiB). Runs each given game binary
# headless on its menu for FRAMES frames (default 30000, a few seconds) and prints its peak memory,
# so an old binary and a new one can be compared side by side on the same machine load.
#   bench/promo_bombs.sh [BINARY[:CONTENT_DIR]]...     (default: build/rickshaw:content)
#   RR_BOMB_FRAMES  frames per run
# The frame gaps are measured inside the game by bench/promo_bench.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
frames=${RR_BOMB_FRAMES:-30000}
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/feed"
cp "$root"/content/promo/*.txt "$work/feed/"
python3 - "$work/feed" <<'PY'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
side = 4096
row = b"\0" + b"\x7f" * (side * 4)
z = zlib.compressobj(9)
idat = b"".join(z.compress(row) for _ in range(side)) + z.flush()
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)) +
       chunk(b"IDAT", idat) + chunk(b"IEND", b""))
for name in ["icon1", "icon2", "icon3", "icon4", "icon5", "popup1", "popup2"]:
    open(f"{sys.argv[1]}/{name}.png", "wb").write(png)
print(f"bomb: {len(png)} bytes, {side}x{side} ({side * side * 4 >> 20} MiB of pixels)")
PY
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/feed" >"$work/server.log" 2>&1 &
server=$!
sleep 1
[ $# -gt 0 ] || set -- "$root/build/rickshaw:$root/content"
for run in "$@"; do
  bin=${run%%:*}
  content=${run#*:}
  [ "$content" != "$run" ] || content="$root/content"
  home=$(mktemp -d -p "$work")
  before=$(grep -c '\.png' "$work/server.log" || true)
  HOME=$home RICKSHAW_ONLINE=1 RICKSHAW_PROMO_BASE="http://127.0.0.1:$port" RICKSHAW_CONTENT=$content \
    no_proxy=127.0.0.1 /usr/bin/time -f "%M %e" -o "$work/time" "$bin" --headless --frames "$frames" \
    >/dev/null 2>"$work/log" || true
  after=$(grep -c '\.png' "$work/server.log" || true)
  read -r peak seconds <"$work/time"
  echo "$bin: peak $((peak / 1024)) MB over $frames frames ($seconds s), $((after - before)) pictures served"
done
