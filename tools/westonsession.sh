# Sourced by scripts that run a program under a private Wayland compositor: weston
# with the pixman renderer and its debug interface (screenshots and the scene graph),
# in a runtime folder of its own (mode 0700) on a socket of its own. Everything it
# starts is ended by its process id when the calling script exits.
#   start_weston headless|x11     headless: no X server at all, and no input;
#                                 x11: weston's window in a private Xvfb, fed with
#                                 keys and clicks by xdotool (key, click_at)
#   scene_graph                   prints weston's scene graph
#   toplevel PID [TITLE]          prints "x1 y1 x2 y2 app-id" of PID's top-level window
#                                 (whose title matches the pattern TITLE), decoration
#                                 included, followed by the corners of its opaque part
#                                 (the program's own picture) when it has one
#   wait_for_toplevel PID [TITLE] the same, waiting for it ten seconds at most
#   screenshot FILE               saves the whole output as a PNG picture
#   window_shot PID FILE          saves the opaque part of PID's window: its picture
#   key KEYS...                   types keys into the focused window (x11)
#   click_at X Y                  clicks there, in the output's pixels (x11)
# The helpers of xsession.sh (fail, eventually, kill_at_exit, wait_for_exit,
# lit_share, red_only) are available too.
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

WESTON_WIDTH=1024
WESTON_HEIGHT=768

start_weston() {
  local backend=$1
  if [[ $backend == x11 ]]; then
    start_x_session "${WESTON_WIDTH}x${WESTON_HEIGHT}" none
  else
    X_SESSION_PIDS=()
    X_SESSION_DIR=$(mktemp -d)
    mkdir -m 700 "$X_SESSION_DIR/runtime"
    export XDG_RUNTIME_DIR="$X_SESSION_DIR/runtime"
    unset DISPLAY
  fi
  trap stop_weston EXIT
  export WAYLAND_DISPLAY="flimmerbox-test-$$"
  export QT_QPA_PLATFORM=wayland
  weston --backend="$backend-backend.so" --use-pixman --debug --no-config --idle-time=0 \
    --socket="$WAYLAND_DISPLAY" --width="$WESTON_WIDTH" --height="$WESTON_HEIGHT" \
    </dev/null >"$X_SESSION_DIR/weston.log" 2>&1 &
  WESTON_PID=$!
  # Ready once the desktop shell has put up its background.
  for _ in $(seq 300); do
    scene_graph 2>/dev/null | grep -q 'background for output' && break
    kill -0 "$WESTON_PID" 2>/dev/null || break
    sleep 0.1
  done
  scene_graph 2>/dev/null | grep -q 'background for output' || {
    echo "weston did not start:" >&2
    cat "$X_SESSION_DIR/weston.log" >&2
    return 1
  }
  [[ $backend == x11 ]] && aim_pointer
  return 0
}

stop_weston() {
  local pid children
  for pid in ${X_SESSION_PIDS[@]+"${X_SESSION_PIDS[@]}"}; do
    kill -9 "$pid" 2>/dev/null || continue
    wait "$pid" 2>/dev/null || true  # reaped here, so that bash does not report it
  done
  X_SESSION_PIDS=()
  if [[ -n "${WESTON_PID:-}" ]]; then
    # The shell and the on-screen keyboard are weston's own clients.
    children=$(pgrep -P "$WESTON_PID" || true)
    kill "$WESTON_PID" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$WESTON_PID" 2>/dev/null || break; sleep 0.1; done
    for pid in "$WESTON_PID" $children; do kill -9 "$pid" 2>/dev/null || true; done
    wait "$WESTON_PID" 2>/dev/null || true
    WESTON_PID=""
  fi
  stop_x_session
}

scene_graph() { timeout 10 weston-debug scene-graph; }

# A view's header names its role, process, title and app id; the next lines its corners
# and the corners of its opaque part.
toplevel() {
  local pid=$1 title=${2:-*} graph line app="" corners=""
  local pair='\((-?[0-9]+), (-?[0-9]+)\) -> \((-?[0-9]+), (-?[0-9]+)\)'
  graph=$(scene_graph) || return 1
  while IFS= read -r line; do
    if [[ -z $app ]]; then
      [[ $line == *"role xdg_toplevel, PID $pid,"* && $line =~ top-level\ window\ \'(.*)\'\ of\ ([^,]+), ]] || continue
      # shellcheck disable=SC2053  # the title is a pattern
      [[ ${BASH_REMATCH[1]} == $title ]] && app=${BASH_REMATCH[2]}
    elif [[ -z $corners && $line =~ position:\ $pair ]]; then
      corners="${BASH_REMATCH[*]:1}"
    elif [[ -n $corners && $line =~ opaque:\ $pair ]]; then
      echo "$corners $app ${BASH_REMATCH[*]:1}"
      return 0
    elif [[ -n $corners ]]; then
      break
    fi
  done <<<"$graph"
  [[ -n $corners ]] && echo "$corners $app"
}

wait_for_toplevel() {
  local found
  for _ in $(seq 100); do
    found=$(toplevel "$@")
    [[ -n $found ]] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}

screenshot() {
  local folder
  folder=$(mktemp -d "$X_SESSION_DIR/shot.XXXXXX")
  (cd "$folder" && timeout 10 weston-screenshooter) || return 1
  mv "$folder"/*.png "$1" && rmdir "$folder"
}

window_shot() {
  local found
  found=($(toplevel "$1")) || return 1
  [[ ${#found[@]} == 9 ]] || return 1
  screenshot "$2.whole.png" || return 1
  convert "$2.whole.png" -crop "$((found[7] - found[5]))x$((found[8] - found[6]))+${found[5]}+${found[6]}" +repage "$2"
}

# weston's X11 window takes the pointer's moves relative to where it was last seen, and
# starts from a place of its own. Pushing the pointer into the far corner and back to
# the near one puts both at 0,0, whatever they were; from there on they agree.
aim_pointer() {
  WESTON_WINDOW=$(xdotool search --class '^Weston Compositor$' | head -n 1)
  [[ -n $WESTON_WINDOW ]] || fail "weston has no window in the X server"
  xdotool windowfocus --sync "$WESTON_WINDOW"
  xdotool mousemove --sync "$((WESTON_WIDTH - 1))" "$((WESTON_HEIGHT - 1))"
  xdotool mousemove --sync 0 0
}

key() { xdotool key --clearmodifiers "$@"; }

click_at() {
  xdotool mousemove --sync "$1" "$2"
  sleep 0.2
  xdotool click 1
}
