# Sourced by the review scripts: starts the game ($contrail) in a 720x1280 window under an Xvfb of
# its own from an empty data folder, waits for the terms window, and gives the scripts `shot NAME`
# (the window as a PNG in $out), `press KEY...` and `click X Y [SECONDS]`. Everything it starts is
# stopped at exit. Needs $contrail and $out set, Xvfb and xdotool (scripts/setup --bench), xwd and
# ImageMagick's convert.
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../xvfb/start_xvfb.sh"
start_xvfb 150 190 "$work/xvfb.log" || exit 2
pids+=("$xvfb_pid")
export SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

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
