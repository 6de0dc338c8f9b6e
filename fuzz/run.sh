#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/build.sh) and runs each for SECONDS (default 60), as many at
# once as RR_JOBS allows (default: every core), then prints each one's executions and findings.
# Exits non-zero when any target found a crash, a leak or undefined behaviour; what it found is
# left in OUTPUT_DIR/findings/TARGET/ (crash-*, leak-*, timeout-* files), with its log beside it.
#   fuzz/run.sh [SECONDS] [OUTPUT_DIR]     (default: 60 and $TMPDIR/rr-fuzz)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
out="${2:-${TMPDIR:-/tmp}/rr-fuzz}"
jobs=${RR_JOBS:-$(nproc)}
bash "$root/fuzz/build.sh" "$out"

declare -A args=(
  [links_fuzz]="-max_len=65536 $out/corpus/links"
  [record_fuzz]="-max_len=65536 -dict=$root/fuzz/json.dict $out/corpus/record"
  [scene_fuzz]="-max_len=65536 -dict=$root/fuzz/scene.dict -timeout=10 -rss_limit_mb=2048 $out/corpus/scene"
  [scenario_fuzz]="-max_len=16384 $out/corpus/scenario"
)
targets=(links_fuzz record_fuzz scene_fuzz scenario_fuzz)
run() {
  local t=$1
  mkdir -p "$out/findings/$t"
  # shellcheck disable=SC2086
  "$out/$t" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$out/findings/$t/" \
    ${args[$t]} >"$out/findings/$t.log" 2>&1
}
pids=()
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run "$t" & pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  rc=0
  wait "${pids[$i]}" || rc=$?
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/findings/$t.log" | tail -1 | grep -o '[0-9]*$' || echo 0)
  found=$(find "$out/findings/$t" -type f | wc -l)
  echo "fuzz $t: ${seconds} s, ${execs:-0} executions, $found findings (exit $rc)"
  if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
    status=1
    grep -m3 -E 'ERROR|SUMMARY|runtime error' "$out/findings/$t.log" | sed 's/^/    /' || true
  fi
done
exit "$status"
