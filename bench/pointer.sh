#!/usr/bin/env bash
# The whole cost of a pointer movement over the board, in the editor's window and in a
# bare Qt window that only moves a one-hole highlight (bench/pointer/), both under a
# virtual X server (xvfb-run), at zoom 1 and 4. Each program moves the real pointer
# from hole to hole, waits until its board has been painted before the next movement,
# and prints the mean milliseconds per movement; the programs take turns, RUNS times
# each, and the medians and their ratio are printed, with the median of the ratios of
# each editor run to the bare run just before it.
#
#   bench/pointer.sh [BUILD_DIR] [RUNS] [MOVES]
#
# BUILD_DIR defaults to build, RUNS to 15, MOVES (per run) to 400. Installs xvfb and
# xauth when they are missing (as root, or through sudo). POINTER_REALTIME=1 runs the X
# server and the programs at real-time priority (chrt -f 10, as root), so that other
# work on a busy machine does not sit between a movement and its paint.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build}"
runs="${2:-15}"
moves="${3:-400}"
bare="$build/bin/bench_pointer_bare"
editor="$build/bin/bench_pointer_editor"
for program in "$bare" "$editor"; do
  [[ -x "$program" ]] || { echo "missing $program (build bench_pointer_bare and bench_pointer_editor)" >&2; exit 1; }
done

if [[ -z "${POINTER_INNER:-}" ]]; then
  if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends xvfb xauth
  fi
  realtime=()
  [[ -n "${POINTER_REALTIME:-}" ]] && realtime=(chrt -f 10)
  # One X server for every run, so its own start is not timed.
  exec env POINTER_INNER=1 "${realtime[@]}" xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build" "$runs" "$moves"
fi
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
unset QT_QPA_PLATFORM

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "xcb under Xvfb, $runs runs of $moves movements each, median ms per movement"
for zoom in ${POINTER_ZOOMS:-1 4}; do
  for board in empty full; do
    bare_times=() editor_times=()
    for ((i = 0; i < runs; i++)); do
      bare_times+=("$("$bare" --zoom "$zoom" --moves "$moves" 2>/dev/null)")
      editor_times+=("$("$editor" --zoom "$zoom" --moves "$moves" --board "$board" 2>/dev/null)")
    done
    b=$(printf '%s\n' "${bare_times[@]}" | median)
    e=$(printf '%s\n' "${editor_times[@]}" | median)
    # The machine's own speed drifts over a series; each editor run against the bare
    # run just before it cancels the drift.
    paired=$(for ((i = 0; i < runs; i++)); do echo "scale=4; ${editor_times[i]} / ${bare_times[i]}" | bc; done | median)
    printf 'zoom %s, %-5s board: bare %s, editor %s, ratio %s, paired ratio %s\n' "$zoom" "$board" "$b" "$e" \
      "$(echo "scale=3; $e / $b" | bc)" "$paired"
  done
done
