#!/usr/bin/env bash
# Start-up to the first painted board, side by side with a bare Qt Widgets window of
# the same size (bench/startup/bare_window.cpp). Both programs are started in turn,
# N times each, and end on their own as soon as their board area is first painted
# (the editor through MORVIK_EXIT_AFTER_FIRST_PAINT). Prints the median wall times
# and their ratio. The same bare window with one line of text is timed too: setting
# up the fonts is a fixed cost of any window that shows text.
#
#   bench/startup.sh [BUILD_DIR] [N]        offscreen Qt platform (default)
#   STARTUP_DISPLAY=xvfb bench/startup.sh   under a virtual X server (xvfb-run)
#
# BUILD_DIR defaults to build-speed, N to 30. The editor reads (or the first time
# writes) its catalogue as it always does.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build-speed}"
runs="${2:-30}"
bare="$build/bin/bench_startup_bare"
editor="$build/bin/morvik"
for program in "$bare" "$editor"; do
  [[ -x "$program" ]] || { echo "missing $program (build the targets bench_startup_bare and morvik)" >&2; exit 1; }
done

if [[ "${STARTUP_DISPLAY:-offscreen}" == xvfb && -z "${STARTUP_INNER:-}" ]]; then
  # One X server for every run, so its own start is not timed.
  exec env STARTUP_INNER=1 xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build" "$runs"
fi
if [[ -z "${STARTUP_INNER:-}" ]]; then export QT_QPA_PLATFORM=offscreen; fi
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

milliseconds() {  # wall time of one run of "$@", in ms with three decimals
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo "scale=3; ($end - $start) / 1000000" | bc
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One untimed run of each warms the file cache (and writes the catalogue if missing).
"$bare" >/dev/null 2>&1
MORVIK_EXIT_AFTER_FIRST_PAINT=1 "$editor" >/dev/null 2>&1

bare_times=() text_times=() editor_times=()
for ((i = 0; i < runs; i++)); do
  bare_times+=("$(milliseconds "$bare")")
  text_times+=("$(milliseconds "$bare" --text)")
  editor_times+=("$(milliseconds env MORVIK_EXIT_AFTER_FIRST_PAINT=1 "$editor")")
done
bare_median=$(printf '%s\n' "${bare_times[@]}" | median)
text_median=$(printf '%s\n' "${text_times[@]}" | median)
editor_median=$(printf '%s\n' "${editor_times[@]}" | median)
echo "platform: ${QT_QPA_PLATFORM:-xcb (xvfb)}, runs: $runs each"
echo "bare window, median ms:            $bare_median"
echo "bare window with text, median ms:  $text_median"
echo "editor, median ms:                 $editor_median"
echo "ratio editor / bare:               $(echo "scale=2; $editor_median / $bare_median" | bc)"
echo "ratio editor / bare with text:     $(echo "scale=2; $editor_median / $text_median" | bc)"
