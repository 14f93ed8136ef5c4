#!/usr/bin/env bash
# quorvel-cli's build of the large case against cat reading the same two files:
#   bench/measure_build.sh BUILD_FOLDER [RUNS] [SCRATCH_PARENT]
# Paired runs (cat, then the build), median of each and of the ratios.
set -euo pipefail
build=$(cd "${1:?usage: measure_build.sh BUILD_FOLDER [RUNS] [SCRATCH_PARENT]}" && pwd)
runs=${2:-21}
folder=$(mktemp -d "${3:-${TMPDIR:-/tmp}}/quorvel-large-XXXXXX")
trap 'rm -rf "$folder"' EXIT
mapfile -t items < <("$build/bench/make_large_files" "$folder")
for ((run = 0; run < runs; run++)); do
    a=$(date +%s%N); cat "$folder/quorvel.cfg" "$folder/motions.dat" >/dev/null; b=$(date +%s%N)
    "$build/app/quorvel-cli" --dir "$folder" build aircraft Large --no-send --no-register "${items[@]}" >/dev/null
    c=$(date +%s%N)
    echo "$((b - a)) $((c - b))"
done | python3 -c '
import statistics as s, sys
rows = [tuple(map(int, line.split())) for line in sys.stdin]
cat = [a for a, b in rows]; build = [b for a, b in rows]
print("runs %d: cat median %.2f ms, build median %.2f ms, median of paired ratios %.2f" % (
    len(rows), s.median(cat) / 1e6, s.median(build) / 1e6, s.median(b / a for a, b in rows)))'
