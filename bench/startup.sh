#!/usr/bin/env bash
# Start-up time: from launching `rickshaw` to its first finished frame, offscreen on Mesa, of the
# scene a player's launch opens on: the first scene of the build list (the main menu). Target:
# median under 400 ms.
#
#   bench/startup.sh [RICKSHAW_BINARY] [RUNS]      defaults: build/rickshaw, 10 runs
#   SCENE=Demo bench/startup.sh                    another scene from the build list
#   TARGET_MS=250 bench/startup.sh                 another target
#
# Each run is a fresh process: `rickshaw --screenshot F --frames 1`, with `--scene NAME` only
# when SCENE is set, so the default run starts exactly as a player's launch does. Two figures
# per run, each measured from just before the launch:
#   first frame  until the frame's pixels are read back for the picture. Reading them back
#                waits for the GPU (llvmpipe) to finish drawing, so this is the moment the first
#                frame is complete. A tiny preloaded library notes the time of that first
#                glReadPixels call; it is built here with the C compiler (cc) into a temporary
#                folder. Without cc only the whole-run figure is given.
#   whole run    until the process has exited; this also holds encoding the PNG and shutting
#                down, so it is an upper bound.
# The verdict uses the first-frame median (the whole-run median without cc).
# Exit status: 0 within the target, 1 over it, 2 when a run failed or the arguments are wrong.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$here/build/rickshaw}"
runs="${2:-10}"
scene="${SCENE:-}"
target_ms="${TARGET_MS:-400}"

if [[ ! -x "$binary" ]]; then
    echo "startup: no rickshaw binary at $binary (build it, or pass its path)" >&2
    exit 2
fi
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
    echo "startup: RUNS must be a positive whole number, not \"$runs\"" >&2
    exit 2
fi
if ! [[ "$target_ms" =~ ^[1-9][0-9]*$ ]]; then
    echo "startup: TARGET_MS must be a positive whole number, not \"$target_ms\"" >&2
    exit 2
fi

# A throw-away saved-state store, picture and stamp, so timing runs never touch the player's game.
work="$(mktemp -d "${TMPDIR:-/tmp}/rickshaw-startup-XXXXXX")"
trap 'rm -rf -- "$work"' EXIT
prefs="$work/prefs.db"
shot="$work/first-frame.png"
stamp="$work/first-frame.stamp"
cmd=("$binary" --prefs "$prefs")
if [[ -n "$scene" ]]; then
    cmd+=(--scene "$scene")
    label="scene \"$scene\""
else
    # Only for the report: the game itself picks the first scene of the build list.
    build_list="${RICKSHAW_CONTENT:-$here/content}/scenes/build.json"
    first_scene=""
    if command -v python3 >/dev/null 2>&1; then
        first_scene="$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["scenes"][0]["name"])' \
            "$build_list" 2>/dev/null)" || first_scene=""
    fi
    label="the first scene of the build list${first_scene:+ (\"$first_scene\")}"
fi
cmd+=(--screenshot "$shot" --frames 1)

preload=""
if command -v cc >/dev/null 2>&1; then
    cat >"$work/stamp.c" <<'EOF'
/* Notes the wall-clock time (ns) when the first glReadPixels returns, in $RR_FIRST_FRAME_STAMP. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
typedef void (*ReadPixels)(int, int, int, int, unsigned, unsigned, void*);
void glReadPixels(int x, int y, int w, int h, unsigned format, unsigned type, void* data) {
    static ReadPixels real;
    static int noted;
    if (!real) real = (ReadPixels)dlsym(RTLD_NEXT, "glReadPixels");
    if (real) real(x, y, w, h, format, type, data);
    if (noted) return;
    noted = 1;
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    const char* path = getenv("RR_FIRST_FRAME_STAMP");
    FILE* f = path ? fopen(path, "w") : NULL;
    if (!f) return;
    fprintf(f, "%lld%09ld\n", (long long)t.tv_sec, t.tv_nsec);
    fclose(f);
}
EOF
    if cc -O2 -shared -fPIC -o "$work/stamp.so" "$work/stamp.c" -ldl 2>"$work/cc.log"; then
        preload="$work/stamp.so"
    else
        echo "startup: could not build the first-frame stamp (see below); whole runs only" >&2
        cat "$work/cc.log" >&2
    fi
else
    echo "startup: no C compiler (cc); whole runs only" >&2
fi

# Microseconds of wall-clock time, without starting a process.
now_us() { local t=$EPOCHREALTIME; echo "${t/./}"; }

# One run: prints "FIRST_US WHOLE_US" (FIRST_US is - without the stamp).
run_once() {
    rm -f -- "$stamp"
    local start end
    start=$(now_us)
    if [[ -n "$preload" ]]; then
        RR_FIRST_FRAME_STAMP="$stamp" LD_PRELOAD="$preload" "${cmd[@]}" >/dev/null 2>&1 || return 1
    else
        "${cmd[@]}" >/dev/null 2>&1 || return 1
    fi
    end=$(now_us)
    local first=-
    if [[ -n "$preload" ]]; then
        [[ -s "$stamp" ]] || return 1
        first=$(($(<"$stamp") / 1000 - start))
    fi
    echo "$first $((end - start))"
}

# One run first, not counted: it fills the page cache, Mesa's shader cache and the store, as a
# player's second launch would find them.
if ! run_once >/dev/null; then
    echo "startup: '${cmd[*]}' failed; run it by hand to see why" >&2
    exit 2
fi

firsts=()
wholes=()
for ((i = 0; i < runs; i++)); do
    if ! line=$(run_once); then
        echo "startup: run $((i + 1)) failed" >&2
        exit 2
    fi
    read -r first whole <<<"$line"
    firsts+=("$first")
    wholes+=("$whole")
done

# "min median max" of microsecond figures, printed in milliseconds.
summary() {
    local sorted n median
    mapfile -t sorted < <(printf '%s\n' "$@" | sort -n)
    n=${#sorted[@]}
    if ((n % 2)); then
        median=${sorted[n / 2]}
    else
        median=$(((sorted[n / 2 - 1] + sorted[n / 2]) / 2))
    fi
    echo "${sorted[0]} $median ${sorted[n - 1]}"
}
ms() { printf '%d.%d' $(($1 / 1000)) $((($1 % 1000) / 100)); }

echo "start-up of $label, $runs runs (target $target_ms ms):"
read -r wmin wmed wmax <<<"$(summary "${wholes[@]}")"
verdict=$wmed
if [[ -n "$preload" ]]; then
    read -r fmin fmed fmax <<<"$(summary "${firsts[@]}")"
    echo "  first frame  min $(ms "$fmin") ms, median $(ms "$fmed") ms, max $(ms "$fmax") ms"
    verdict=$fmed
fi
echo "  whole run    min $(ms "$wmin") ms, median $(ms "$wmed") ms, max $(ms "$wmax") ms"
if ((verdict > target_ms * 1000)); then
    echo "startup: the median is over the target" >&2
    exit 1
fi
