#!/usr/bin/env bash
# Full screen on and off with F11 in a real X server (Xvfb, a 720x1280 screen), with no window manager,
# under openbox, and after openbox was killed: full screen makes the window as large as the screen,
# and off brings it back to its place and size. Each time the window's real geometry (xwininfo), the
# size the game says it draws for (its "Window size:" log line) and where its picture lands on the
# screen (xwd) agree: the picture is letterboxed into the window as it really is, with black bars
# where the shapes differ.
# usage: fullscreen_window.sh CONTRAIL
set -euo pipefail
contrail=$1
here=$(dirname "$0")
work=$(mktemp -d)
pids=()
# Stops what was started, the last first (the game before its X server).
stop_all() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  pids=()
  # The next X server must not meet this one's socket and take it for its own.
  if [ -n "${DISPLAY:-}" ]; then
    for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${DISPLAY#:}" ] || break; sleep 0.1; done
  fi
}
trap 'stop_all; rm -rf "$work"' EXIT
source "$here/../../tools/xvfb/start_xvfb.sh"
for tool in Xvfb xdotool xwininfo xwd openbox python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup installs it)"; exit 1; }
done

# picture_box X Y W H: the box "x y w h" of the screen's non-black pixels inside the rectangle, from a
# grab of the whole screen; "none" when the rectangle is all black.
picture_box() {
  xwd -root -silent >"$work/screen.xwd" || { echo "no grab"; return 0; }
  python3 - "$work/screen.xwd" "$@" <<'PY' || true
import struct, sys
data = open(sys.argv[1], "rb").read()
x0, y0, w, h = map(int, sys.argv[2:6])
f = struct.unpack(">25I", data[:100])
header, width, height, order, bits, stride = f[0], f[4], f[5], f[7], f[11], f[12]
masks, ncolors = f[14:17], f[19]
step = bits // 8  # bytes a pixel: 4, or 3 for a DirectColor root's 24-bit grab
if step not in (3, 4) or any(m not in (0xFF << 16, 0xFF << 8, 0xFF) for m in masks):
    sys.exit(f"a screen grab of {bits}-bit pixels, masks {masks}")
pixels = data[header + 12 * ncolors:]
# The bytes of a pixel that hold colour (the fourth of a 32-bit pixel holds none).
colour = [(m.bit_length() - 1) // 8 for m in masks]
if order != 0:
    colour = [step - 1 - c for c in colour]
dark = bytes(0 if v <= 24 else 1 for v in range(256))  # black, give or take the scaling's blur
rows, cols = [], []
for y in range(max(0, y0), min(height, y0 + h)):
    a, b = max(0, x0), min(width, x0 + w)
    line = bytearray(pixels[y * stride + step * a:y * stride + step * b])
    for c in set(range(step)) - set(colour):
        line[c::step] = bytes(len(line[c::step]))
    lit = line.translate(dark)
    first, last = lit.find(1), lit.rfind(1)
    if first >= 0:
        rows.append(y)
        cols += (a + first // step, a + last // step)
print("none" if not rows else f"{min(cols)} {rows[0]} {max(cols) - min(cols) + 1} {rows[-1] - rows[0] + 1}")
PY
}

# letterbox PW PH X Y W H: where a PW x PH picture lands, as large as fits and centred, in the rectangle.
letterbox() {
  python3 -c '
import sys
pw, ph, x, y, w, h = map(int, sys.argv[1:])
if w * ph <= h * pw: s = w * ph // pw; print(x, y + (h - s) // 2, w, s)
else: s = h * pw // ph; print(x + (w - s) // 2, y, s, h)' "$@"
}

# geometry: "x y w h" of the game's window as the X server has it. SDL may make its window anew as it
# sets up (a renderer taking over): when the window found is gone, the game's window is looked up again.
geometry() {
  local info
  if ! info=$(xwininfo -id "$window" 2>/dev/null); then
    window=$(find_game_window 1)
    info=$(xwininfo -id "${window:-0}" 2>/dev/null || true)
  fi
  awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } /Width:/ { w = $2 } /Height:/ { h = $2 }
       END { print x + 0, y + 0, w + 0, h + 0 }' <<<"$info"
}

# The size of the game's last "Window size:" line, or of its opening "Window:" line before any.
drawn_size() {
  sed -n 's/.*Window size: \([0-9]*x[0-9]*\).*/\1/p; s/.*Window: \([0-9]*x[0-9]*\),.*/\1/p' "$work/err" | tail -1
}

# near "a b c d" "e f g h": each figure within 2 pixels of the other's (the scaling's rounding).
near() {
  python3 -c 'import sys; a, b = (s.split() for s in sys.argv[1:]); sys.exit(not (len(a) == len(b) == 4 and all(abs(int(p) - int(q)) <= 2 for p, q in zip(a, b))))' "$1" "$2" 2>/dev/null
}

# expect WHAT W H [X Y]: waits (up to a minute: a loaded machine may be slow) until the window is W x H
# (at X, Y when given), the game draws for that size and its picture is letterboxed into it; then
# $geo is the window's geometry "x y w h".
expect() {
  local what=$1 w=$2 h=$3 x=${4:-} y=${5:-} deadline=$((SECONDS + 60)) drawn='' box='' lb=''
  while :; do
    geo=$(geometry)
    drawn=$(drawn_size)
    read -r gx gy gw gh <<<"$geo"
    if [ "$gw $gh" = "$w $h" ] && { [ -z "$x" ] || [ "$gx $gy" = "$x $y" ]; }; then
      lb=$(letterbox "$picture_w" "$picture_h" "$gx" "$gy" "$gw" "$gh")
      box=$(picture_box "$gx" "$gy" "$gw" "$gh")
      [ "$drawn" = "${w}x$h" ] && near "$box" "$lb" && break
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "$case: $what: the window is ${gw}x$gh at $gx,$gy (wanted ${w}x$h${x:+ at $x,$y}), the game draws" \
        "for $drawn, its picture is at ${box:-?} (wanted ${lb:-?})"
      grep -i "window\|full screen" "$work/err" | tail -5
      exit 1
    fi
    sleep 0.3
  done
  echo "$case: $what: window $geo, drawn for $drawn, picture at $box"
}

press_f11() {
  geometry >/dev/null  # finds the window again if SDL made it anew
  xdotool windowfocus "$window" 2>/dev/null || true
  xdotool key --window "$window" F11 || { echo "$case: F11 could not be sent to the game's window"; exit 1; }
}

# run CASE WM ARGS...: the game in a fresh X server, under WM: "none", "openbox", or "gone" (openbox
# killed before the game starts, which leaves the root naming a window manager's window that is gone).
run() {
  case=$1
  local wm=$2
  shift 2
  start_xvfb 200 239 "$work/xvfb.log" || exit 1
  pids+=("$xvfb_pid")
  if [ "$wm" != none ]; then
    # The server takes connections before openbox is let in (a loaded machine may be slow to get there).
    for _ in $(seq 300); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.2; done
    local wm_pid=
    for _ in $(seq 5); do
      openbox --sm-disable >"$work/wm.log" 2>&1 &
      wm_pid=$!
      # openbox names its own window on the root once it manages the screen.
      for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        kill -0 "$wm_pid" 2>/dev/null || break
        sleep 0.2
      done
      kill -0 "$wm_pid" 2>/dev/null && break
      wait "$wm_pid" 2>/dev/null || true
      sleep 0.5
    done
    pids+=("$wm_pid")
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || { echo "openbox did not start:"; cat "$work/wm.log"; exit 1; }
    if [ "$wm" = gone ]; then
      # A client staying connected keeps the server from resetting (and clearing the root) as openbox goes.
      xprop -root -spy _NET_SUPPORTING_WM_CHECK >"$work/spy" 2>&1 &
      pids+=($!)
      for _ in $(seq 300); do [ -s "$work/spy" ] && break; sleep 0.2; done  # it prints once connected
      kill -9 "$wm_pid"
      wait "$wm_pid" 2>/dev/null || true
      xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || { echo "$case: openbox took its name off the root"; exit 1; }
    fi
  fi
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
    "$contrail" --seconds 300 --data-dir "$work/data-$case" "$@" >"$work/out" 2>"$work/err" &
  pids+=($!)
  window=$(find_game_window)
  [ -n "$window" ] || { echo "$case: no game window appeared:"; cat "$work/err"; exit 1; }
}

# The game's picture takes the shape of the 400x600 window it asks for (720x1080), also when it starts
# full screen: on the 720x1280 screen it is letterboxed with bars above and below, and in the window it
# fills the window. Off puts the window back where it was.
picture_w=720 picture_h=1080
for wm in none openbox gone; do
  run "window-$wm" "$wm" --window 400x600
  expect "opened" 400 600
  sleep 1  # a window manager may still move a window just after it shows
  expect "settled" 400 600
  read -r wx wy _ <<<"$geo"
  press_f11
  expect "full screen on" 720 1280 0 0
  press_f11
  expect "full screen off" 400 600 "$wx" "$wy"
  stop_all

  run "started-$wm" "$wm" --window 400x600 --fullscreen
  expect "opened full screen" 720 1280 0 0
  press_f11
  expect "full screen off" 400 600
  press_f11
  expect "full screen on again" 720 1280 0 0
  stop_all
done
