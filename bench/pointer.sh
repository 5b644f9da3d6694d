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
#
# POINTER_CASES chooses the editor's boards (default "empty full"): empty, full (251
# components), options (full, with net highlight, shorts and air wires on and a
# netlist loaded) and solder (options, from the solder side).
#
# POINTER_COUNT=1 counts instructions instead of timing (valgrind's callgrind, which
# the machine's load does not change): each program runs once with 100 and once with
# 400 movements, each time with an X server of its own that callgrind counts too, and
# the difference divided by 300 is one movement's cost in the program and in the X
# server. RUNS and MOVES are not used then. Installs valgrind when it is missing.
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

cases="${POINTER_CASES:-empty full}"
# The editor's arguments for a case.
editor_args() {
  case "$1" in
    empty) echo "--board empty" ;;
    full) echo "--board full" ;;
    options) echo "--board full --options all" ;;
    solder) echo "--board full --options solder" ;;
    *) echo "unknown case $1" >&2; exit 1 ;;
  esac
}

if [[ -z "${POINTER_INNER:-}" ]]; then
  if ! command -v xvfb-run >/dev/null || ! command -v xauth >/dev/null ||
    { [[ -n "${POINTER_COUNT:-}" ]] && ! command -v valgrind >/dev/null; }; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends xvfb xauth valgrind
  fi
fi

if [[ -n "${POINTER_COUNT:-}" ]]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  export XDG_RUNTIME_DIR="$work"
  unset QT_QPA_PLATFORM
  # Instructions of a callgrind output file.
  total() { sed -n 's/^summary: //p' "$1"; }
  # "PROGRAM SERVER": the instructions of one run of a program and of its X server.
  counted_run() {
    local display=77
    while [[ -e "/tmp/.X11-unix/X$display" || -e "/tmp/.X$display-lock" ]]; do display=$((display + 1)); done
    valgrind --tool=callgrind --callgrind-out-file="$work/server.out" \
      Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    local server=$!
    for ((t = 0; t < 600; t++)); do
      [[ -e "/tmp/.X11-unix/X$display" ]] && break
      sleep 0.1
    done
    sleep 1
    DISPLAY=":$display" valgrind --tool=callgrind --callgrind-out-file="$work/program.out" "$@" --wait 5000 \
      >/dev/null 2>&1 || echo "a counted run failed: $*" >&2
    sleep 1
    kill -TERM "$server"
    wait "$server" || true
    echo "$(total "$work/program.out") $(total "$work/server.out")"
  }
  # "PROGRAM SERVER" thousand instructions of one movement.
  per_movement() {
    local few many
    read -r -a few <<<"$(counted_run "$@" --moves 100)"
    read -r -a many <<<"$(counted_run "$@" --moves 400)"
    echo "$(((many[0] - few[0]) / 300000)) $(((many[1] - few[1]) / 300000))"
  }
  echo "thousand instructions per movement (program + X server), callgrind, 400 minus 100 movements"
  for zoom in ${POINTER_ZOOMS:-1 4}; do
    read -r -a bare_cost <<<"$(per_movement "$bare" --zoom "$zoom")"
    bare_sum=$((bare_cost[0] + bare_cost[1]))
    printf 'zoom %s, bare window:   program %s, X server %s, both %s\n' "$zoom" "${bare_cost[0]}" "${bare_cost[1]}" \
      "$bare_sum"
    for c in $cases; do
      # shellcheck disable=SC2046
      read -r -a cost <<<"$(per_movement "$editor" --zoom "$zoom" $(editor_args "$c"))"
      sum=$((cost[0] + cost[1]))
      printf 'zoom %s, editor %-7s: program %s, X server %s, both %s; ratio program %s, X server %s, both %s\n' \
        "$zoom" "$c" "${cost[0]}" "${cost[1]}" "$sum" "$(echo "scale=3; ${cost[0]} / ${bare_cost[0]}" | bc)" \
        "$(echo "scale=3; ${cost[1]} / ${bare_cost[1]}" | bc)" "$(echo "scale=3; $sum / $bare_sum" | bc)"
    done
  done
  exit 0
fi

if [[ -z "${POINTER_INNER:-}" ]]; then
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
  for board in $cases; do
    bare_times=() editor_times=()
    for ((i = 0; i < runs; i++)); do
      bare_times+=("$("$bare" --zoom "$zoom" --moves "$moves" 2>/dev/null)")
      # shellcheck disable=SC2046
      editor_times+=("$("$editor" --zoom "$zoom" --moves "$moves" $(editor_args "$board") 2>/dev/null)")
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
