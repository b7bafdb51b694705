#!/usr/bin/env bash
# Pictures of the keys' focus ring in a real window, for people to look at: the game runs in a
# 720x1280 window under its own Xvfb from an empty data folder, and xdotool presses keys as a player
# would: through the terms window (arrows and Enter tick both boxes), then on the main menu (the
# ring on START, on the row of round buttons, and gone once the mouse moves). Each stage is written
# as a PNG into the folder given (default build-art/focus). Needs Xvfb and xdotool (scripts/setup
# --bench), xwd and ImageMagick's convert. usage: focus_ring_window.sh CONTRAIL [FOLDER]
set -euo pipefail
contrail=$1
out=${2:-build-art/focus}
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

display=
for n in $(seq 150 190); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 2; }
Xvfb ":$display" -screen 0 720x1280x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
export DISPLAY=":$display" SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

"$contrail" --window 720x1280 --seconds 40 --data-dir "$work/data" >"$work/out" 2>"$work/err" &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --name Contrail | head -1)
xdotool windowfocus "$window"
sleep 3  # the terms window is up

shot() {  # shot NAME: the window as it is now
  xwd -silent -id "$window" >"$work/shot.xwd"
  convert "$work/shot.xwd" "$out/$1.png"
  echo "$out/$1.png"
}
press() { for k in "$@"; do xdotool key --window "$window" "$k"; sleep 0.35; done; }

press Down; shot terms_ring_first_box
press Return; shot terms_first_ticked
press Down; shot terms_ring_second_box
press Return
sleep 8; shot menu_ring_start  # keys are in use: the ring waits on the menu's main action (the first start's controls hint has gone)
press Down; shot menu_ring_round_row
press Right Right; shot menu_ring_settings
xdotool mousemove --window "$window" 100 100; sleep 0.4; shot menu_pointer_no_ring
press Up; shot menu_ring_back
