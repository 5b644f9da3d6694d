#!/usr/bin/env bash
# CPU time and peak memory of opening each worst input (tests/common/WorstInputs.h):
# projects in `mrvtool check` and in the window, catalogues in the window at start.
# Each run is a process of its own; the figures are those of the whole process.
#   bench/worst_inputs.sh [build-dir] [mrvtool to compare, e.g. an earlier build's]
set -euo pipefail
build=${1:-build}
before=${2:-}
export QT_QPA_PLATFORM=offscreen
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bin/bench_make_worst_inputs" "$dir"
measure() {  # prints "CPU seconds, peak MiB" of the command
  /usr/bin/time -o "$dir/time" -f '%U %S %M' "$@" >/dev/null 2>&1 || true
  awk '{ printf "%.2f s, %.1f MiB", $1 + $2, $3 / 1024 }' <"$dir/time"
}
printf '| Input | mrvtool check%s | Window |\n|---|---|---|\n' "${before:+ (before → after)}"
for file in "$dir"/*.mrv "$dir"/*.dat; do
  name=$(basename "$file")
  [[ $name == *.dat ]] && kind=catalogue || kind=project
  window=$("$build/bin/bench_open_memory" "$kind" "$file" 2>/dev/null |
           sed -E 's/.*peak ([0-9.]+) MiB, ([0-9.]+) s CPU/\2 s, \1 MiB/' || echo failed)
  tool=–
  if [[ $kind == project ]]; then
    tool=$(measure "$build/bin/mrvtool" check "$file")
    [[ -n $before ]] && tool="$(measure "$before" check "$file") → $tool"
  fi
  printf '| %s | %s | %s |\n' "$name" "$tool" "$window"
done
