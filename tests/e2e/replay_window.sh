#!/usr/bin/env bash
# A run recorded in a window plays back headless alike: the autopilot plays SECONDS (default 180) in a
# 360x640 window under Xvfb (on SDL's dummy video driver where no X server is installed), recording
# the run; the headless replay of that file must meet the state hash of every second it recorded and
# end in the same state. Usage: replay_window.sh CONTRAIL [SECONDS]
set -euo pipefail
contrail=$1
seconds=${2:-180}
dir=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT

if command -v Xvfb >/dev/null; then
  source "$(dirname "$0")/../../tools/xvfb/start_xvfb.sh"
  start_xvfb 90 160 "$dir/xvfb.log" || exit 1
  export SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software
  where="a window under Xvfb"
else
  export SDL_VIDEODRIVER=dummy
  where="a window on SDL's dummy video driver"
fi
export SDL_AUDIODRIVER=dummy
# Under LeakSanitizer: the X11 video driver's D-Bus connection keeps a buffer that is never freed.
printf 'leak:libdbus-1.so\n' >"$dir/lsan.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$dir/lsan.supp"

"$contrail" --bot --seed 9 --window 360x640 --seconds "$seconds" --data-dir "$dir/data" --record "$dir/window.ctreplay" \
  --stats >"$dir/window.out" 2>"$dir/window.err" || { echo "the window run failed:"; tail -5 "$dir/window.err"; exit 1; }
[ -s "$dir/window.ctreplay" ] || { echo "the window run wrote no replay"; exit 1; }

SDL_VIDEODRIVER=dummy "$contrail" --headless --replay "$dir/window.ctreplay" >"$dir/replay.out" 2>"$dir/replay.err" ||
  { echo "the headless replay of a run in $where failed:"; grep 'contrail:' "$dir/replay.err"; exit 1; }
verdict=$(grep -o -m1 'matched the recording at every one of its [0-9]* seconds' "$dir/replay.err" | head -1) ||
  { echo "no verdict from the replay:"; grep 'contrail:' "$dir/replay.err"; exit 1; }
checked=$(grep -o '[0-9]* seconds' <<<"$verdict" | grep -o '[0-9]*')
# A window counts real seconds; the hashes count the game's, 60 frames each, whatever the machine's pace.
frames=$(grep -o '"frames":[0-9]*' "$dir/window.out" | grep -o '[0-9]*')
[ "$checked" -ge 1 ] && [ "$checked" -ge $((frames / 60)) ] ||
  { echo "only $checked seconds were checked of a run of $frames frames"; exit 1; }
plays=$(grep -o '"plays":[0-9]*' "$dir/replay.out")
echo "a ${seconds}-second autopilot run in $where ($frames frames), $(stat -c %s "$dir/window.ctreplay") bytes of replay, replayed headless: $verdict ($plays)"
