#!/usr/bin/env bash
# quorvel-cli's build of the large case against cat reading the same two files:
#   bench/measure_build.sh BUILD_FOLDER [RUNS] [SCRATCH_PARENT]
# Whole processes, timed from their start to their exit, in pairs (cat, then
# the build) after one run of each that is not counted; medians of each and of
# the pairs' ratios, for the wall time and for the processor time (user +
# system, which a busy machine disturbs less). Goal: wall at most 2 times cat.
set -euo pipefail
build=$(cd "${1:?usage: measure_build.sh BUILD_FOLDER [RUNS] [SCRATCH_PARENT]}" && pwd)
runs=${2:-21}
folder=$(mktemp -d "${3:-${TMPDIR:-/tmp}}/quorvel-large-XXXXXX")
trap 'rm -rf "$folder"' EXIT
mapfile -t items < <("$build/bench/make_large_files" "$folder")
python3 - "$runs" "$folder" "$build/cli/quorvel-cli" "${items[@]}" <<'EOF'
import os, shutil, statistics as s, sys, time

runs, folder, cli, items = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4:]
cat = [shutil.which("cat"), f"{folder}/quorvel.cfg", f"{folder}/motions.dat"]
build = [cli, "--dir", folder, "build", "aircraft", "Large", "--no-send", "--no-register", *items]


def run(argv):
    """Wall and processor milliseconds of one whole process, its output thrown away."""
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)])
    _, status, usage = os.wait4(pid, 0)
    wall = (time.perf_counter_ns() - start) / 1e6
    if status != 0:
        sys.exit(f"{argv[0]} failed")
    return wall, (usage.ru_utime + usage.ru_stime) * 1e3


run(cat), run(build)
pairs = [(run(cat), run(build)) for _ in range(runs)]
for kind, index in (("wall", 0), ("cpu", 1)):
    cats = [c[index] for c, b in pairs]
    builds = [b[index] for c, b in pairs]
    ratios = [b[index] / c[index] for c, b in pairs if c[index] > 0]
    print("runs %d, %s: cat median %.2f ms, build median %.2f ms, median of paired ratios %.2f"
          % (runs, kind, s.median(cats), s.median(builds), s.median(ratios) if ratios else float("nan")))
EOF
