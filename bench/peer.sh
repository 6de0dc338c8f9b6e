#!/usr/bin/env bash
# Side by side with a peer: the CPU one game second of a headless drive costs us, against the
# CPU the peer C++ racing game from Debian (`supertuxkart`) spends per game second in its
# no-graphics profile mode with 4 AI karts. Target: ratio (ours over the peer's) at most 0.4.
#
#   bench/peer.sh [RICKSHAW_BINARY] [PAIRS]     defaults: build/rickshaw, 7 pairs
#   SECONDS_OF_GAME=30 bench/peer.sh            a shorter drive and profile (default 60)
#   PEER=/path/to/supertuxkart bench/peer.sh    another peer binary
#   CONTENT=/path/to/content bench/peer.sh      another content folder (an older build's own)
#
# Our drive: the highway race (task 6) of "GamePlay Waypoint 1" with four AI cars on the
# rival's route instead of one (a copy of the content folder with that one task file
# changed), kept slow enough that none reaches the finish, run as a headless scenario for the
# whole drive. The peer: `--no-graphics --profile-time=N --numkarts=4` on lighthouse, in a
# throw-away home so the player's own settings are never touched. Each figure is the process's
# user plus system CPU (start, load and the drive) over the game seconds; the two run in
# alternating pairs, back to back, so both see the same machine load. The output is one line
# per run, the median and range of each side, and last `ratio N`.
# Exit status: 0 at or under the target, 1 over it, 2 when a run failed or arguments are wrong;
# 0 with a message, and no ratio, when the peer is not installed.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
binary="${1:-$here/build/rickshaw}"
pairs="${2:-7}"
game_s="${SECONDS_OF_GAME:-60}"
peer="${PEER:-$(command -v supertuxkart || echo /usr/games/supertuxkart)}"
source_content="${CONTENT:-$here/content}"
target="0.4"

if [[ ! -x "$binary" ]]; then
    echo "peer: no rickshaw binary at $binary (build it, or pass its path)" >&2
    exit 2
fi
for v in "$pairs" "$game_s"; do
    if ! [[ "$v" =~ ^[1-9][0-9]*$ ]]; then
        echo "peer: PAIRS and SECONDS_OF_GAME must be positive whole numbers, not \"$v\"" >&2
        exit 2
    fi
done
if [[ ! -x "$peer" ]]; then
    echo "peer: supertuxkart is not installed (apt-get install supertuxkart); only our side is run"
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/rickshaw-peer-XXXXXX")"
trap '[[ -n "${KEEP:-}" ]] || rm -rf -- "$work"' EXIT

# The content folder with four rivals in task 6.
content="$work/content"
cp -r "$source_content" "$content"  # a real copy: the game refuses links that lead out of its folder
task="$content/scenes/gameplay/tasks/task06.json"
rm -f "$task"
python3 - "$source_content/scenes/gameplay/tasks/task06.json" "$task" <<'EOF'
import copy, json, sys
scene = json.load(open(sys.argv[1]))
task = scene["objects"][0]
kids = task["children"]
rival = next(k for k in kids if k.get("name") == "Rival")
for k, lane in enumerate([-4, -8, 4, 8]):
    car = rival if k == 0 else copy.deepcopy(rival)
    car["name"] = "Rival" if k == 0 else "Rival%d" % k
    car["position"] = [150 - 9 * k, 0.3, lane]
    # A steady 22 km/h from the start (no pace of the race's own, which would also wait for GO
    # to set it going): the finish stays out of reach all drive.
    car["components"] = [c for c in car["components"] if c["type"] != "RivalPace"]
    for c in car["components"]:
        if c["type"] == "CarAI":
            c["maximumSpeed"] = 22
            c["driving"] = True
    if k:
        kids.insert(kids.index(rival) + k, car)
json.dump(scene, open(sys.argv[2], "w"), indent=1)
EOF

script="$work/drive.scn"
cat > "$script" <<EOF
seed 1
prefs clear
prefs set SelectedTask 6
prefs set SelectedBus 0
prefs set firsttimeHelp 11
prefs set RateUs 1
prefs set lockFrom 6
load "GamePlay Waypoint 1"
expect exists Tasks/Task06/Rival3
wait-game $game_s
expect field Tasks/Task06/Rival3 VehicleController speed > 5
expect field Tasks/Task06/Finish LevControllerT EnemyWin == false
EOF

# CPU seconds (user + system, to the microsecond) of one command, its output kept in
# $work/last.log.
cpu() {
    if ! python3 -c '
import resource, subprocess, sys
# what children took before (a launcher that ran commands before it became this python)
# does not count
def spent():
    u = resource.getrusage(resource.RUSAGE_CHILDREN)
    return u.ru_utime + u.ru_stime
before = spent()
with open(sys.argv[1], "w") as log:
    rc = subprocess.run(sys.argv[2:], stdout=log, stderr=subprocess.STDOUT).returncode
print("%.6f" % (spent() - before))
sys.exit(rc)' "$work/last.log" "$@"; then
        echo "peer: a run failed: $*" >&2
        tail -5 "$work/last.log" >&2
        exit 2
    fi
}

ours=() theirs=()
for ((i = 1; i <= pairs; ++i)); do
    c=$(RICKSHAW_CONTENT="$content" cpu "$binary" --scenario "$script" --prefs "$work/prefs.db")
    ms=$(awk -v c="$c" -v s="$game_s" 'BEGIN { printf "%.3f", c / s * 1000 }')
    ours+=("$ms")
    line="pair $i: ours $ms ms per game second"
    if [[ -x "$peer" ]]; then
        c=$(HOME="$work/peer-home" XDG_CONFIG_HOME="$work/peer-home" cpu "$peer" --no-graphics \
            --profile-time="$game_s" --numkarts=4 -t lighthouse --log=0)
        ms=$(awk -v c="$c" -v s="$game_s" 'BEGIN { printf "%.3f", c / s * 1000 }')
        theirs+=("$ms")
        line="$line, peer $ms"
    fi
    echo "$line"
done

# Median and range of a list of numbers.
summary() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.3f %.3f %.3f\n", m, v[1], v[NR] }'; }

read -r om olo ohi <<< "$(summary "${ours[@]}")"
echo "ours: median $om ms CPU per game second (range $olo to $ohi) over $pairs runs of $game_s s"
if [[ ${#theirs[@]} -eq 0 ]]; then
    echo "peer: skipped (supertuxkart not installed)"
    exit 0
fi
read -r pm plo phi <<< "$(summary "${theirs[@]}")"
echo "peer: median $pm ms CPU per game second (range $plo to $phi)"
ratio=$(awk -v a="$om" -v b="$pm" 'BEGIN { printf "%.2f", a / b }')
echo "ratio $ratio"
awk -v r="$ratio" -v t="$target" 'BEGIN { exit !(r <= t) }'
