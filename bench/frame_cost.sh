#!/usr/bin/env bash
# What a drawn frame of the drive costs, an older build against this one, side by side: each
# build draws "GamePlay Waypoint 1" offscreen on Mesa (`--screenshot`) for a short and a long
# run, and the difference over the extra frames is the cost of one frame, so loading is left
# out. Mesa's llvmpipe draws on the calling thread (LP_NUM_THREADS=0), so the process's CPU time
# is all of the drawing's work and other engineers' builds on a shared machine move it little;
# the wall time per frame is printed beside it (the frame rate a window would show, which a
# loaded machine does move).
#
#   bench/frame_cost.sh OLD_RICKSHAW OLD_CONTENT [NEW_RICKSHAW] [NEW_CONTENT]
#   SIZES="1280x720 2400x1080" QUALITIES="0 1 2" PAIRS=3 bench/frame_cost.sh ...
#
# The old build needs its own content folder (`git archive COMMIT content | tar -x -C DIR`).
# One line per size and quality: each side's median CPU ms and wall ms per frame over the pairs
# (run alternately, so both meet the same load), and the old CPU time over the new (`speedup`).
# Exit status 2 when a run fails or the arguments are wrong.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ $# -ge 2 ] || { sed -n '2,16p' "$0"; exit 2; }
old_bin="$1" old_content="$2"
new_bin="${3:-$here/build/rickshaw}" new_content="${4:-$here/content}"
sizes="${SIZES:-1280x720 2400x1080}"
qualities="${QUALITIES:-0 1 2}"
pairs="${PAIRS:-3}"
short=60 long=160
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One run: prints "cpu_seconds wall_seconds".
run() {
    local bin="$1" content="$2" size="$3" quality="$4" frames="$5"
    local start end prefs="$work/prefs-$RANDOM.db"
    # The drive sets the saved graphics level as it starts (none saved reads as the lowest).
    sqlite3 "$prefs" "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;
        INSERT INTO prefs VALUES('graphics', $quality);"
    start=$(date +%s.%N)
    LP_NUM_THREADS=0 RICKSHAW_CONTENT="$content" RICKSHAW_QUALITY="$quality" RICKSHAW_PREFS="$prefs" \
        /usr/bin/time -o "$work/time" -f "%U %S" "$bin" --scene "GamePlay Waypoint 1" \
        --screenshot "$work/shot.png" --frames "$frames" --size "$size" >/dev/null 2>&1 ||
        { echo "a run of $bin failed ($size, quality $quality)" >&2; exit 2; }
    end=$(date +%s.%N)
    echo "$(awk '{print $1 + $2}' "$work/time") $(echo "$end - $start" | bc -l)"
}

# Milliseconds per frame, CPU and wall, of one build.
per_frame() {
    local a b
    a=($(run "$@" $short))
    b=($(run "$@" $long))
    echo "$(echo "(${b[0]} - ${a[0]}) * 1000 / ($long - $short)" | bc -l) $(echo "(${b[1]} - ${a[1]}) * 1000 / ($long - $short)" | bc -l)"
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

for size in $sizes; do
    for quality in $qualities; do
        : >"$work/old" && : >"$work/new"
        for _ in $(seq "$pairs"); do
            per_frame "$old_bin" "$old_content" "$size" "$quality" >>"$work/old"
            per_frame "$new_bin" "$new_content" "$size" "$quality" >>"$work/new"
        done
        oc=$(cut -d' ' -f1 "$work/old" | median) ow=$(cut -d' ' -f2 "$work/old" | median)
        nc=$(cut -d' ' -f1 "$work/new" | median) nw=$(cut -d' ' -f2 "$work/new" | median)
        printf '%s quality %s: old %.1f ms CPU (%.1f ms wall), new %.1f ms CPU (%.1f ms wall), speedup %.2f, load %s\n' \
            "$size" "$quality" "$oc" "$ow" "$nc" "$nw" "$(echo "$oc / $nc" | bc -l)" "$(cut -d' ' -f1 /proc/loadavg)"
    done
done
