#!/usr/bin/env bash
# The game's window as a desktop meets it, in a real X server (Xvfb): its class is the desktop
# entry's id, which the entry names as its StartupWMClass, so a dock groups the window under the
# entry; and the window carries the game's own icon, as large as the shipped picture.
set -euo pipefail
contrail=$1
desktop_entry=$2
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
source "$(dirname "$0")/../../tools/xvfb/start_xvfb.sh"
start_xvfb 120 149 "$work/xvfb.log" || exit 1
pids+=("$xvfb_pid")

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
  "$contrail" --window 360x640 --seconds 30 --data-dir "$work/data" >"$work/out" 2>"$work/err" &
pids+=($!)
window=$(find_game_window)
[ -n "$window" ] || { echo "no game window appeared:"; cat "$work/err"; exit 1; }

# The window found may be made anew as the game sets up: it is looked up again until it answers.
class=
for _ in $(seq 100); do
  class=$(xprop -id "$window" WM_CLASS 2>/dev/null || true)
  [[ "$class" == WM_CLASS* ]] && break
  sleep 0.2
  found=$(find_game_window 1)
  window=${found:-$window}
done
id=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
[ -n "$id" ] || { echo "the desktop entry names no StartupWMClass"; exit 1; }
[ "$class" = "WM_CLASS(STRING) = \"$id\", \"$id\"" ] || { echo "the window's class is not the entry's: $class (entry: $id)"; exit 1; }

# _NET_WM_ICON is the width, the height, then the pixels (ARGB): the shipped icon is 256 x 256, with
# its rounded square of sky opaque.
# The icon is set just after the window shows: a loaded machine may take a moment.
for _ in $(seq 100); do
  xprop -id "$window" -notype 32c _NET_WM_ICON >"$work/icon" 2>/dev/null || true
  icon=$(head -c 100 "$work/icon")
  [[ "$icon" == "_NET_WM_ICON = "* ]] && break
  sleep 0.2
done
[[ "$icon" == "_NET_WM_ICON = 256, 256, "* ]] || { echo "the window has no icon of the game's: $icon"; exit 1; }
opaque=$(tr ',' '\n' <"$work/icon" | tail -n +3 | awk '$1 >= 4278190080 { n++ } END { print n + 0 }')
[ "$opaque" -gt 30000 ] || { echo "the window's icon is mostly see-through ($opaque opaque pixels of 65536)"; exit 1; }
echo "window class $id, icon 256 x 256 with $opaque opaque pixels"
