#!/usr/bin/env bash
# The cloud's pixels on Windows are the Linux renderer's: the main window of the Win32
# widgetset shows frames of a cloud from a fixed seed, one view after another (every
# projection and colouring, lines and squares), and a screenshot of its client area
# equals, pixel for pixel, the frame that the same core built for the build machine
# draws for that view.
#   cloud_pixels_test.sh WINESESSION PREFIX CLOUDFRAME-PROGRAM HOST-RENDERER
set -euo pipefail
session=$1 prefix=$2 program=$3 host=$4
source "$(dirname "$0")/driving.sh"
program_folder CloudFrame.exe
seed=20270101
views=12
resized_from=11  # the views from this one on at another size, odd both ways
viewfile=$work/started/views.txt
mkdir "$work/host"

lines_of() { [[ -f "$viewfile" ]] && wc -l <"$viewfile" || echo 0; }
has_lines() { (($(lines_of) >= $1)); }
# The build machine's frame for the first N views, then the screenshot against it.
host_frame() {
  head -n "$1" "$viewfile" >"$work/host/views.txt"
  "$host" "$seed" "$work/host/views.txt" "$work/host" || fail "the host renderer failed on $(cat "$work/host/views.txt")"
}
pixels_differing() { compare -metric AE "$(picture "frame$1")" "$work/host/frame$1.ppm" null: 2>&1 || true; }
same_pixels() { shot "frame$1" && [[ $(pixels_differing "$1") == 0 ]]; }
client_size() { xwininfo -id "$wid" | awk '/Width:/ { w = $NF } /Height:/ { h = $NF } END { print w "x" h }'; }
sized() { [[ $(client_size) == "$1" ]]; }

start_program "$work/program/CloudFrame.exe" "$seed" '.\' views.txt
wid=$(window_named "Flimmerbox cloud frame") || fail "no window"
activate "$wid"
for ((n = 1; n <= views; n++)); do
  if ((n == resized_from)); then
    xdotool windowsize "$wid" 301 203
    eventually sized 301x203 || fail "the window is $(client_size) after resizing to 301x203"
  fi
  ((n == 1)) || press n
  eventually has_lines "$n" || fail "view $n not shown"
  host_frame "$n"
  eventually same_pixels "$n" ||
    fail "view $n ($(sed -n "${n}p" "$viewfile")): $(pixels_differing "$n") pixels differ"
done
press q
ended_well "$pid"
(($(lines_of) == views)) || fail "$(lines_of) views shown, $views expected"
echo "passed ($views views)"
