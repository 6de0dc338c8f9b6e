#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and the address and undefined-behaviour
# sanitizers, with their seed corpora:
#   fuzz/build.sh [OUTPUT_DIR]            (default: $TMPDIR/rr-fuzz)
#   OUTPUT_DIR/links_fuzz -max_total_time=60 -max_len=65536 OUTPUT_DIR/corpus/links
#   OUTPUT_DIR/record_fuzz -max_total_time=60 -max_len=65536 -dict=fuzz/json.dict OUTPUT_DIR/corpus/record
#   OUTPUT_DIR/scene_fuzz -max_total_time=60 -max_len=65536 -dict=fuzz/scene.dict OUTPUT_DIR/corpus/scene
#   OUTPUT_DIR/scenario_fuzz -max_total_time=60 -max_len=16384 OUTPUT_DIR/corpus/scenario
# fuzz/run.sh builds and runs them all. 65536 is the text cap of a download, so no body longer
# than that ever reaches the feed's readers. The scene and scenario targets read through the
# whole engine and the game's components, built in OUTPUT_DIR/build (RR_FUZZ, RR_SANITIZE); the
# game itself is built there too, for the random-input soak under the sanitizers
# (OUTPUT_DIR/build/rickshaw --soak SEED).
#   RR_JOBS  parallel build jobs (default: every core)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-${TMPDIR:-/tmp}/rr-fuzz}"
jobs=${RR_JOBS:-$(nproc)}
mkdir -p "$out/corpus/links" "$out/corpus/record" "$out/corpus/scene" "$out/corpus/scenario"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I "$root")
for target in links_fuzz record_fuzz; do
  clang++ "${flags[@]}" "$root/fuzz/$target.cpp" "$root/game/promo/PromoFeed.cpp" -o "$out/$target"
  echo "built $out/$target"
done

# -O1 with line tables only, as fuzzers are usually built: fast enough to fuzz, and stacks name lines.
CC=clang CXX=clang++ cmake -S "$root" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
  -DRR_FUZZ=ON -DRR_SANITIZE=ON -DRR_TESTS=OFF -DRR_BENCH=OFF >/dev/null
ninja -C "$out/build" -j"$jobs" scene_fuzz scenario_fuzz rickshaw
for target in scene_fuzz scenario_fuzz; do
  cp "$out/build/fuzz/$target" "$out/$target"
  echo "built $out/$target"
done

# Seeds: the sample feed's own files, the game's scene and prefab files under the size a fuzzer
# input may have, the loader tests' fixtures, and every scenario the tests run.
cp "$root"/content/promo/*.txt "$root"/content/promo/*.json "$out/corpus/links/"
cp "$root"/content/promo/*.json "$out/corpus/record/"
find "$root/content/scenes" "$root/content/prefabs" "$root/tests/engine/scene" -name '*.json' -size -64k |
  while read -r f; do cp "$f" "$out/corpus/scene/$(echo "${f#"$root"/}" | tr / _)"; done
find "$root/tests/scenarios" "$root/docs" -name '*.scn' -size -16k |
  while read -r f; do cp "$f" "$out/corpus/scenario/$(echo "${f#"$root"/}" | tr / _)"; done
