# What the end-to-end tests of the Windows program share: starting a Windows program
# on the Wine session's display in a folder of its own, finding its windows, typing and
# clicking as a user would, screenshots and what they show, and waiting for the end.
# Sourced by a test after it has set session and prefix; every wait is for a condition.
#   start_windows_program PROGRAM [ARGS...]  starts it from $work/started, pid in $pid
#   window_named NAME                        the visible window of exactly that name
#   eventually CHECK...                      the check holds within five seconds
#   activate WID                             gives WID the keyboard's focus
#   press KEY...                             types into the window that has it
#   shot NAME [WID]                          a screenshot of WID's client area
#   click_close_box WID                      clicks the close box openbox draws
#   program_ends                             waits for the end; its exit code in $status
#   same_bytes FILE PRINTF-FORMAT            FILE holds exactly what the format gives
# and checks of what a screenshot of the picture shows: black, lines, reds, greys,
# colours, a white point, the frame-rate line.
# xdotool reports window names as UTF-8 whatever the caller's locale.
export LC_ALL=C.UTF-8
export DISPLAY
DISPLAY=$(bash "$session" display "$prefix")
work=$(mktemp -d)
mkdir "$work/program" "$work/started" "$work/shots"
pid=""

# The program is ended by its process id where the test stops early.
end_program() {
  [[ -n "$pid" ]] || return 0
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}
trap 'end_program; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

start_windows_program() {
  (cd "$work/started" && LANG=C.UTF-8 exec bash "$session" gui "$prefix" "$@") &
  pid=$!
}

window_named() {
  local wid
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [[ -n "$wid" ]] && { echo "$wid"; return 0; }
    sleep 0.1
  done
  return 1
}

eventually() {
  for _ in $(seq 50); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

activate() { xdotool windowactivate --sync "$1" >/dev/null; }
# Keys typed into the window that has the focus.
press() { xdotool key "$@"; }

# A window that has gone makes import try again and again: it gets ten seconds.
shot() { timeout 10 import -window "${2:-$wid}" "$work/shots/$1.png"; }
picture() { echo "$work/shots/$1.png"; }
differ() { [[ $(compare -metric AE "$(picture "$1")" "$(picture "$2")" null: 2>&1 || true) != 0 ]]; }

# Where X puts the close box of openbox's frame: at the right end of the title bar,
# a square of the title bar's height.
click_close_box() {
  local x y w right top
  read -r x y <<<"$(xwininfo -id "$1" | awk '/Absolute upper-left/ { printf "%s ", $NF }')"
  w=$(xwininfo -id "$1" | awk '/Width:/ { print $NF }')
  read -r _ right top _ <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  xdotool mousemove "$((x + w + right - top / 2))" "$((y - top / 2))" click 1
}

program_ends() {
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the program did not end"
  status=0
  wait "$pid" || status=$?
  pid=""
}

same_bytes() {
  # shellcheck disable=SC2059
  printf "$2" >"$work/expected"
  cmp -s "$1" "$work/expected" || fail "$1 holds $(od -c "$1" 2>&1 | head -n 20)"
}

# What the main window's picture shows. Every pixel that is not pure black, made white:
lit_mask() { convert "$(picture "$1")" -fill white +opaque black -colorspace gray "${@:2}"; }
lit_share() { lit_mask "$1" -format "%[fx:mean]" info:; }
black() { shot black && [[ $(lit_share black) == 0 ]]; }
# Thin lines alone: more lit than nothing, far from all of it.
lines() { shot lines && awk -v v="$(lit_share lines)" 'BEGIN { exit !(v > 0.01 && v < 0.6) }'; }
chroma_max() { convert "$(picture "$1")" -fx "abs(r-g)+abs(g-b)" -format "%[fx:maxima > 0]" info:; }
channels_max() { convert "$(picture "$1")" -format "%[fx:maxima.r > 0] %[fx:maxima.g > 0] %[fx:maxima.b > 0]" info:; }
reds() { shot reds && [[ $(channels_max reds) == "1 0 0" ]]; }
greys() { shot greys && [[ $(lit_share greys) != 0 && $(chroma_max greys) == 0 ]]; }
colours() { shot colours && [[ $(channels_max colours) == "1 1 1" && $(chroma_max colours) == 1 ]]; }
has_white() { [[ $(convert "$(picture "$1")" -fill black +opaque white -format "%[fx:maxima]" info:) == 1 ]]; }
white_point() { shot drift && has_white drift; }
pixel_at() { convert "$(picture "$1")" -format "%[hex:p{$2,$3}]" info: | cut -c1-6 | tr a-f A-F; }
statistics() { shot stats && [[ $(pixel_at stats 20 20) == FFFFFF ]]; }
no_statistics() { shot plain && [[ $(pixel_at plain 20 20) != FFFFFF ]]; }

