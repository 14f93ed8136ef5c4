#!/usr/bin/env bash
# quorvel's start to its first shown window against a bare Qt Widgets window with a menu bar:
#   bench/measure_start.sh BUILD_FOLDER [RUNS]
# Paired runs of start_to_first_window (offscreen), median of each and of the
# ratios. The program folder holds the shipped library and a complete quorvel.ini.
set -euo pipefail
build=${1:?usage: measure_start.sh BUILD_FOLDER [RUNS]}
runs=${2:-21}
here=$(cd "$(dirname "$0")/.." && pwd)
program=$(cd "$build" && pwd)/bench/start_to_first_window
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$here/assets/quorvel.cfg" "$here/fuzz/corpus/settings/written" "$folder/"
mv "$folder/written" "$folder/quorvel.ini"
cd "$folder"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for ((run = 0; run < runs; run++)); do
    a=$(date +%s%N); timeout 30 "$program" bare 2>/dev/null; b=$(date +%s%N)
    timeout 30 "$program" quorvel 2>/dev/null; c=$(date +%s%N)
    echo "$((b - a)) $((c - b))"
done | python3 -c '
import statistics as s, sys
rows = [tuple(map(int, line.split())) for line in sys.stdin]
bare = [a for a, b in rows]; quorvel = [b for a, b in rows]
print("runs %d: bare window median %.1f ms, quorvel median %.1f ms, median of paired ratios %.2f" % (
    len(rows), s.median(bare) / 1e6, s.median(quorvel) / 1e6, s.median(b / a for a, b in rows)))'
