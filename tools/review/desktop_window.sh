#!/usr/bin/env bash
# Pictures of the desktop features in a real window, for people to look at: the game runs in a
# 720x1280 window under its own Xvfb from an empty data folder; xdotool passes the terms window with
# keys, so the first start's controls hint shows over the main menu (hint_*.png); then START with
# Enter, the pause with Escape, and mouse clicks fold out the settings and change the music volume
# and the shake (pause_settings.png). With LANG=ko_KR.UTF-8 the game speaks Korean. Each stage is a
# PNG in the folder given (default build-art/desktop). Needs Xvfb and xdotool (scripts/setup --bench),
# xwd and ImageMagick's convert. usage: desktop_window.sh CONTRAIL [FOLDER]
set -euo pipefail
contrail=$1
out=${2:-build-art/desktop}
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
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-0.5}"; }

press Down Return Down Return  # both boxes ticked: the terms close, the menu and the hint show
sleep 1.5; shot hint_showing
sleep 5.5; shot hint_gone
press Return; sleep 2.5   # START; the play runs
press Escape; sleep 0.8   # the pause
click 144 994 0.8         # the gear: both settings columns fold out
click 265 874             # music: full round to silence
click 265 874             # and up a step
click 265 754             # the shake, reduced
shot pause_settings
