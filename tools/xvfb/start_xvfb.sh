# Sourced by the scripts that run the game in a real window without a display: `start_xvfb FIRST LAST
# LOG` starts an Xvfb screen of 720x1280x24 on the first display number in FIRST..LAST that no X
# server holds, waits until it takes connections and exports DISPLAY; the server's pid is then in
# $xvfb_pid, for the caller to stop. It returns 1 with a message on stderr when no number is free or
# the server does not start (its output is in LOG).
start_xvfb() {
  local first=$1 last=$2 log=$3 n display=
  for n in $(seq "$first" "$last"); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
  done
  [ -n "$display" ] || { echo "no free X display number in $first..$last" >&2; return 1; }
  # -noreset: without it the server resets when its last client leaves (the readiness probe below, a
  # window manager killed), closing every connection in that moment, the game's first one included.
  Xvfb ":$display" -screen 0 720x1280x24 -nolisten tcp -noreset >"$log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    if [ -e "/tmp/.X11-unix/X$display" ] && { ! command -v xdpyinfo >/dev/null || DISPLAY=":$display" xdpyinfo >/dev/null 2>&1; }; then
      export DISPLAY=":$display"
      return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "Xvfb did not start:" >&2
  cat "$log" >&2
  return 1
}

# `find_game_window [TRIES]` prints the id of the game's visible window, looking every 0.2 s (300 times
# by default); empty when none shows. Polled rather than xdotool's --sync: a window that goes away during
# a search (SDL making its window anew, a window manager's frame) makes xdotool fail with BadWindow on a
# loaded machine.
find_game_window() {
  local tries=${1:-300} id=
  for _ in $(seq "$tries"); do
    id=$(xdotool search --onlyvisible --name '^Contrail$' 2>/dev/null | head -1 || true)
    [ -n "$id" ] && break
    sleep 0.2
  done
  echo "$id"
}
