#!/usr/bin/env bash
# Peak memory of the editor's process after its window (offscreen) opened a full
# board with short quantity texts, with 10 KB ones, and with one of 1 MB; each kind in
# a process of its own, `runs` times, the median reported.
#   bench/open_memory.sh [build-dir] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
export QT_QPA_PLATFORM=offscreen
for kind in short long megabyte; do
  for ((i = 0; i < runs; i++)); do
    "$build/bin/bench_open_memory" "$kind" | sed -E 's/.*peak ([0-9.]+) MiB.*/\1/'
  done | sort -n | awk -v kind="$kind" '{ v[NR] = $1 } END { printf "%s: median peak %s MiB after opening\n", kind, v[int((NR + 1) / 2)] }'
done
