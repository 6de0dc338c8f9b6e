#!/usr/bin/env bash
# Builds the promo feed's fuzz targets with clang's libFuzzer and sanitizers:
#   fuzz/build.sh [OUTPUT_DIR]            (default: $TMPDIR/rr-fuzz)
#   OUTPUT_DIR/links_fuzz -max_total_time=60 -max_len=65536 OUTPUT_DIR/corpus/links
#   OUTPUT_DIR/record_fuzz -max_total_time=60 -max_len=65536 -dict=fuzz/json.dict OUTPUT_DIR/corpus/record
# 65536 is the text cap of a download, so no body longer than that ever reaches these readers.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-${TMPDIR:-/tmp}/rr-fuzz}"
mkdir -p "$out/corpus/links" "$out/corpus/record"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I "$root")
for target in links_fuzz record_fuzz; do
  clang++ "${flags[@]}" "$root/fuzz/$target.cpp" "$root/game/promo/PromoFeed.cpp" -o "$out/$target"
  echo "built $out/$target"
done
# Seeds: the sample feed's own files.
cp "$root"/content/promo/*.txt "$root"/content/promo/*.json "$out/corpus/links/"
cp "$root"/content/promo/*.json "$out/corpus/record/"
