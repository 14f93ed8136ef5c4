#!/usr/bin/env bash
# quorvel-cli against what it is measured by, one row of the speed goals a run:
#   bench/measure_cli.sh BUILD_FOLDER ROW [RUNS]
# ROW is one of
#   build-10k, build-100k  the build of 75 animation items of the large case against cat of its
#                          quorvel.cfg and motions.dat (10,000 or 100,000 entries each); goal 1.5
#   from-10k, from-100k    build --from the list file of the same items against the items given on
#                          the command line; goal 1.1
#   ticks-75, ticks-timer  run --ticks of a 75-item SDL (20 ranges, 20 masks, 20 timers, 15 motions)
#                          or of one timer: the time a tick, from run --ticks N against --ticks 1
# Whole processes, timed from their start to their exit, in pairs after one run of each that is
# not counted; medians of each and of the pairs' ratios, for the wall time and for the processor
# time (user + system, which a busy machine disturbs less).
# QUORVEL_CLI names another quorvel-cli to time (an older build, say); the files come from
# BUILD_FOLDER's make_large_files all the same.
set -euo pipefail
usage="usage: measure_cli.sh BUILD_FOLDER build-10k|build-100k|from-10k|from-100k|ticks-75|ticks-timer [RUNS]"
build=$(cd "${1:?$usage}" && pwd)
row=${2:?$usage}
runs=${3:-21}
cli=${QUORVEL_CLI:-$build/cli/quorvel-cli}
folder=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-measure-XXXXXX")
trap 'rm -rf "$folder"' EXIT
case "$row" in
    build-10k | from-10k) mapfile -t items < <("$build/bench/make_large_files" "$folder" 10000) ;;
    build-100k | from-100k) mapfile -t items < <("$build/bench/make_large_files" "$folder" 100000) ;;
    ticks-75 | ticks-timer)
        mapfile -t items < <("$build/bench/make_large_files" --mixed "$folder")
        [ "$row" = ticks-timer ] && items=("${items[-1]}")
        "$cli" --dir "$folder" build aircraft Run --no-send --no-register "${items[@]}" >/dev/null
        ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
python3 - "$row" "$runs" "$folder" "$cli" "${items[@]}" <<'PYTHON'
import os, shutil, statistics as s, sys, time

row, runs, folder, cli, items = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5:]
build = [cli, "--dir", folder, "build", "aircraft", "Large", "--no-send", "--no-register"]
sdl = f"{folder}/AIR_Run.sdl"
ticks = 2000 if row == "ticks-75" else 200000
pair = {
    "build": ([shutil.which("cat"), f"{folder}/quorvel.cfg", f"{folder}/motions.dat"], build + items),
    "from": (build + items, build + ["--from", f"{folder}/large.qvlist"]),
    "ticks": ([cli, "run", sdl, "--ticks", "1"], [cli, "run", sdl, "--ticks", str(ticks)]),
}[row.split("-")[0]]


def run(argv):
    """Wall and processor milliseconds of one whole process, its output thrown away."""
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, os.environ,
                         file_actions=[(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)])
    _, status, usage = os.wait4(pid, 0)
    wall = (time.perf_counter_ns() - start) / 1e6
    if status != 0:
        sys.exit(f"{' '.join(argv[:4])} ... failed")
    return wall, (usage.ru_utime + usage.ru_stime) * 1e3


run(pair[0]), run(pair[1])
pairs = [(run(pair[0]), run(pair[1])) for _ in range(runs)]
names = {"build": ("cat", "build"), "from": ("items", "--from"),
         "ticks": ("--ticks 1", f"--ticks {ticks}")}[row.split("-")[0]]
print(f"{row}: {runs} pairs, load {os.getloadavg()[0]:.2f}")
for kind, index in (("wall", 0), ("cpu", 1)):
    firsts = [a[index] for a, b in pairs]
    seconds = [b[index] for a, b in pairs]
    if row.startswith("ticks"):
        per_tick = [(b[index] - a[index]) * 1e3 / (ticks - 1) for a, b in pairs]
        print(f"  {kind}: {names[0]} median {s.median(firsts):.2f} ms, {names[1]} median {s.median(seconds):.2f} ms, "
              f"median a tick {s.median(per_tick):.3f} us")
        continue
    ratios = [b[index] / a[index] for a, b in pairs if a[index] > 0]
    print(f"  {kind}: {names[0]} median {s.median(firsts):.2f} ms, {names[1]} median {s.median(seconds):.2f} ms, "
          f"median of paired ratios {s.median(ratios) if ratios else float('nan'):.2f}")
PYTHON
