#!/usr/bin/env bash
# The game in a real window on a machine without a GPU, screen by screen: a 720x1280 window under Xvfb
# where SDL's opengl renderer would be Mesa's software OpenGL (the game sees that, fills the picture
# itself and shows it on the window's surface), the whole process pinned to 2 processors. Each screen
# is a fresh run brought there as a person would bring it (xdotool keys and clicks), left to settle
# for WINDOW_BENCH_WARMUP seconds (default 10) and then measured for SECONDS (default 30) from /proc:
# the CPU time of all its threads over that time, in cores, and its peak resident memory (VmHWM).
#   terms      the first start, the terms window over the menu
#   menu       the menu once both boxes of the terms are ticked
#   store      the fighter store opened from the menu
#   shop       the shop opened from the menu
#   ads        the menu's rewarded video, watched to the end and left on screen
#   game-over  the game-over form after a play the jet flies unsteered until it is hit
#   play       the game played by its autopilot (play_window) for WINDOW_BENCH_PLAY_SECONDS (default
#              60), the jet's fever coming round every 20 s of a play
# Bounds on every screen: at most 0.2 cores and 110 MB; each run's frames (its --stats at the end)
# median 16.7 ms +- 0.5 and p99 <= 20 ms. The same screens run once for each render driver in
# WINDOW_BENCH_RENDER_DRIVERS (default "opengl software": Mesa's software OpenGL, then SDL's own
# software renderer), each against the same bounds. Then the flight benchmark's play field
# (field_window: 500 missiles) shows its frame figures, and CPU and memory without bounds.
# When chromium-bsu is installed (scripts/setup --bench installs it; WINDOW_BENCH_PEER names another
# path, "none" skips it), that arcade game runs in the same Xvfb on the same processors, its menu and
# a play, measured the same way, only as a yardstick: the summary sets each screen beside the peer's
# menu (the play beside its play) with the ratios. Without it the summary holds Contrail's figures.
#
# usage: window_bench.sh CONTRAIL FIELD_WINDOW PLAY_WINDOW [SECONDS]
# WINDOW_BENCH_CPUS names two other processors (default 0,1) when those are busy with other work;
# WINDOW_BENCH_SCREENS a subset of the screens above (default all of them).
# Needs Xvfb, xdotool, xdpyinfo and Mesa's DRI drivers: scripts/setup --bench installs them.
set -uo pipefail
contrail=$1
field=$2
play=$3
seconds=${4:-30}
warm=${WINDOW_BENCH_WARMUP:-10}
play_seconds=${WINDOW_BENCH_PLAY_SECONDS:-60}
cpus=${WINDOW_BENCH_CPUS:-0,1}
drivers=${WINDOW_BENCH_RENDER_DRIVERS:-opengl software}
screens=${WINDOW_BENCH_SCREENS:-terms menu store shop ads game-over play}
peer=${WINDOW_BENCH_PEER:-/usr/games/chromium-bsu}
max_cores=0.2
max_mb=110

for tool in Xvfb xdpyinfo xdotool taskset; do
  command -v "$tool" >/dev/null || { echo "window_bench: $tool is missing (scripts/setup --bench installs it)" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=
run_pid=
cleanup() {
  [ -n "$run_pid" ] && kill "$run_pid" 2>/dev/null && wait "$run_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../../tools/xvfb/start_xvfb.sh"
start_xvfb 90 140 "$work/xvfb.log" || exit 2
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
ticks=$(getconf CLK_TCK)

# A number from the JSON object in $2 by its key $1.
figure() { sed -n "s/.*\"$1\":\([-0-9.eE+]*\).*/\1/p" <<<"$2"; }

# check NAME VALUE UNIT LOW HIGH: prints the figure with its bounds; fails when it is outside them.
check() {
  local name=$1 value=$2 unit=$3 low=$4 high=$5
  if [ -n "$value" ] && awk -v v="$value" -v lo="$low" -v hi="$high" 'BEGIN { exit !(v >= lo && v <= hi) }'; then
    printf '  %-36s %9.*f %-5s (bound %s..%s) ok\n' "$name" "$([ "$unit" = MB ] && echo 1 || echo 3)" "$value" "$unit" "$low" "$high"
  else
    printf '  %-36s %9s %-5s (bound %s..%s) MISSED\n' "$name" "${value:-none}" "$unit" "$low" "$high"
    return 1
  fi
}

# The CPU time of the run's process so far, all threads, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$run_pid/stat" 2>/dev/null; }

# measure SECONDS: sets `cores` (CPU time over the next SECONDS of wall time) and `peak_mb` (VmHWM).
measure() {
  local a b t0 t1
  a=$(cpu_ticks); t0=$(date +%s.%N)
  sleep "$1"
  b=$(cpu_ticks); t1=$(date +%s.%N)
  cores=$(awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" -v hz="$ticks" 'BEGIN { printf "%.3f", (b - a) / hz / (t1 - t0) }')
  peak_mb=$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$run_pid/status" 2>/dev/null)
}

# wait_for FILE TEXT SECONDS: true once TEXT shows in FILE, false when SECONDS pass first or the run ends.
wait_for() {
  local file=$1 text=$2 left=$(( $3 * 10 ))
  while [ "$left" -gt 0 ]; do
    grep -qF -- "$text" "$file" 2>/dev/null && return 0
    kill -0 "$run_pid" 2>/dev/null || return 1
    sleep 0.1
    left=$((left - 1))
  done
  return 1
}

# The steps that bring a fresh first start ($data, window $window) to each screen; false, with a
# message in $why, when the screen did not come.
key() { for k in "$@"; do xdotool key --window "$window" "$k"; sleep 0.4; done; }
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
to_menu() {  # both boxes of the terms ticked with the keys; the first start's controls hint fades out
  key Down Return Down Return
  wait_for "$data/Analytics.jsonl" '"terms"' 10 || { why="the terms were not accepted"; return 1; }
  sleep 7
}
setup_terms() { :; }
setup_play() { :; }  # the autopilot plays from the start
setup_menu() { to_menu; }
setup_store() { to_menu && click 510 766; }   # the round fighter button beside the shown fighter
setup_shop() {                               # the bag
  to_menu && click 104 1134 && wait_for "$data/Analytics.jsonl" '"shop"' 10 || { why=${why:-the shop did not open}; return 1; }
}
setup_ads() {                                # the camera: a rewarded video, watched to its end
  to_menu && click 104 960 && wait_for "$work/run.err" 'reward earned' 30 || { why=${why:-the rewarded video did not pay}; return 1; }
}
setup_game_over() {                          # START, and no hand on the jet until a missile finds it
  to_menu && click 360 950 && wait_for "$work/run.err" 'Write LeaderBoard' 180 || { why=${why:-the play did not end}; return 1; }
}

# One run's results, by case name: cores, peak memory, and whether its bounds held.
declare -A cores_of peak_of verdict_of
status=0

# finish NAME [FAILED]: stops the run (SIGTERM ends it after its frame and prints its figures), checks
# what it printed and what was measured against the bounds, and notes the results under NAME; FAILED 1
# marks the run missed whatever its figures say.
finish() {
  local name=$1 ok=${2:-0}
  kill -TERM "$run_pid" 2>/dev/null
  wait "$run_pid"
  local rc=$?
  run_pid=
  local json
  json=$(grep '^{"frames"' "$work/run.out" | tail -n 1)
  if [ "$rc" -ne 0 ] || [ -z "$json" ] || [ -z "$cores" ]; then
    echo "  the run failed (exit $rc):"; tail -n 20 "$work/run.err"; status=1; verdict_of[$name]=failed; return
  fi
  echo "  $json"
  check "frames" "$(figure frames "$json")" "" 1 1e12 || ok=1
  check "median frame" "$(figure frameMedianMs "$json")" ms 16.2 17.2 || ok=1
  check "p99 frame" "$(figure frameP99Ms "$json")" ms 0 20 || ok=1
  check "CPU, all threads (measured)" "$cores" cores 0 "$max_cores" || ok=1
  check "peak memory (VmHWM)" "$peak_mb" MB 0 "$max_mb" || ok=1
  local filled
  filled=$(figure picturesFilled "$json")
  [ -n "$filled" ] && printf '  %-36s %9d of %s frames\n' "pictures filled afresh" "$filled" "$(figure frames "$json")"
  cores_of[$name]=$cores
  peak_of[$name]=$peak_mb
  if [ "$ok" -eq 0 ]; then verdict_of[$name]=ok; else verdict_of[$name]=MISSED; status=1; fi
}

# screen_case SCREEN DRIVER: a fresh first start brought to SCREEN under render driver DRIVER, measured.
screen_case() {
  local screen=$1 driver=$2 name="$1/$2" measured=$seconds
  [ "$screen" = play ] && measured=$play_seconds
  echo "== window: $screen, render driver $driver ($warm s to settle, then $measured s; 720x1280, processors $cpus)"
  data="$work/data-$screen-$driver"
  : >"$work/run.out"; : >"$work/run.err"
  why=
  if [ "$screen" = play ]; then
    SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=$driver taskset -c "$cpus" "$play" --window 720x1280 >"$work/run.out" 2>"$work/run.err" &
  else
    SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=$driver taskset -c "$cpus" "$contrail" --window 720x1280 --stats --data-dir "$data" \
      >"$work/run.out" 2>"$work/run.err" &
  fi
  run_pid=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name Contrail 2>/dev/null | head -n 1)
  if [ -z "$window" ]; then
    why="no window showed"
  else
    xdotool windowfocus "$window" 2>/dev/null
    sleep 3  # the first screen is up
    "setup_${screen//-/_}" || why=${why:-the screen did not come}
  fi
  if [ -n "$why" ]; then
    echo "  $why:"; tail -n 20 "$work/run.err"; kill "$run_pid" 2>/dev/null; wait "$run_pid" 2>/dev/null; run_pid=
    status=1; verdict_of[$name]=failed; return
  fi
  sleep "$warm"
  measure "$measured"
  local failed=0
  if [ "$screen" = play ]; then
    local fevers
    fevers=$(grep -c 'Fever started' "$work/run.err")
    printf '  %-36s %9d\n' "fevers in the run" "$fevers"
    [ "$fevers" -gt 0 ] || { echo "  no fever came"; failed=1; }
  fi
  finish "$name" "$failed"
}

# The flight benchmark's play field: its frames, and its CPU and memory for the record.
field_case() {
  local driver=$1
  echo "== window: flight-field, render driver $driver (500 missiles; $warm s to settle, then $seconds s)"
  : >"$work/run.out"; : >"$work/run.err"
  SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=$driver taskset -c "$cpus" "$field" --window 720x1280 --seconds $((warm + seconds + 5)) \
    >"$work/run.out" 2>"$work/run.err" &
  run_pid=$!
  timeout 30 xdotool search --sync --onlyvisible --name Contrail >/dev/null 2>&1
  sleep "$warm"
  measure "$seconds"
  wait "$run_pid"
  local rc=$?
  run_pid=
  local json ok=0
  json=$(grep '^{"frames"' "$work/run.out" | tail -n 1)
  if [ "$rc" -ne 0 ] || [ -z "$json" ]; then echo "  the run failed (exit $rc):"; tail -n 20 "$work/run.err"; status=1; return; fi
  echo "  $json"
  check "median frame" "$(figure frameMedianMs "$json")" ms 16.2 17.2 || ok=1
  check "p99 frame" "$(figure frameP99Ms "$json")" ms 0 20 || ok=1
  printf '  %-36s %9.3f cores (no bound)\n  %-36s %9.1f MB    (no bound)\n' "CPU, all threads (measured)" "$cores" "peak memory (VmHWM)" "$peak_mb"
  [ "$ok" -eq 0 ] || status=1
}

# peer_case menu|play: the yardstick in the same Xvfb, full screen, without sound, from a home of its own.
peer_case() {
  local what=$1 measured=$seconds
  [ "$what" = play ] && measured=$play_seconds
  echo "== peer: $(basename "$peer"), its $what ($warm s to settle, then $measured s; processors $cpus)"
  mkdir -p "$work/peer-home"
  HOME="$work/peer-home" SDL_VIDEODRIVER=x11 taskset -c "$cpus" "$peer" -na >"$work/peer.out" 2>&1 &
  run_pid=$!
  sleep 4
  local driver_pid=
  if [ "$what" = play ]; then
    window=$(xdotool search --onlyvisible --name '' 2>/dev/null | head -n 1)
    [ -n "$window" ] && xdotool windowfocus "$window" 2>/dev/null
    xdotool key Return  # "new game"
    # The ship follows the pointer across the bottom of the screen, firing, so the play goes on.
    bash -c 'xdotool mousedown 1; while :; do for x in 120 360 600 360; do xdotool mousemove "$x" 1000; sleep 0.7; done; done' >/dev/null 2>&1 &
    driver_pid=$!
  fi
  sleep "$warm"
  cores=
  measure "$measured"
  kill -0 "$run_pid" 2>/dev/null || cores=  # it ended before the measurement did
  [ -n "$driver_pid" ] && { kill "$driver_pid" 2>/dev/null; wait "$driver_pid" 2>/dev/null; xdotool mouseup 1 2>/dev/null; }
  kill "$run_pid" 2>/dev/null
  wait "$run_pid" 2>/dev/null
  run_pid=
  if [ -z "$cores" ] || [ -z "$peak_mb" ]; then echo "  the peer did not run:"; tail -n 5 "$work/peer.out"; return; fi
  printf '  %-36s %9.3f cores\n  %-36s %9.1f MB\n' "CPU, all threads (measured)" "$cores" "peak memory (VmHWM)" "$peak_mb"
  cores_of[peer/$what]=$cores
  peak_of[peer/$what]=$peak_mb
}

for driver in $drivers; do
  for screen in $screens; do screen_case "$screen" "$driver"; done
done
for driver in $drivers; do field_case "$driver"; done
have_peer=0
if [ "$peer" != none ] && [ -x "$peer" ]; then
  have_peer=1
  peer_case menu
  peer_case play
elif [ "$peer" = none ]; then
  echo "== peer: skipped (WINDOW_BENCH_PEER=none): Contrail's figures alone"
else
  echo "== peer: $peer is not installed (scripts/setup --bench installs chromium-bsu): Contrail's figures alone"
fi

echo "== summary: $seconds s after $warm s of warm-up (the play $play_seconds s), 720x1280, processors $cpus; bounds $max_cores cores, $max_mb MB"
if [ "$have_peer" = 1 ]; then
  printf '  %-22s %8s %8s  %-8s %-12s %8s %8s %7s %7s\n' screen cores MB result peer "cores" MB "x CPU" "x MB"
else
  printf '  %-22s %8s %8s  %-8s\n' screen cores MB result
fi
for driver in $drivers; do
  for screen in $screens; do
    name="$screen/$driver"
    c=${cores_of[$name]:-} m=${peak_of[$name]:-}
    if [ -z "$c" ]; then printf '  %-22s %8s %8s  %-8s\n' "$name" - - "${verdict_of[$name]:-failed}"; continue; fi
    if [ "$have_peer" = 1 ]; then
      yard=menu; [ "$screen" = play ] && yard=play
      pc=${cores_of[peer/$yard]:-} pm=${peak_of[peer/$yard]:-}
      if [ -n "$pc" ] && [ -n "$pm" ]; then
        printf '  %-22s %8.3f %8.1f  %-8s %-12s %8.3f %8.1f %7.2f %7.2f\n' "$name" "$c" "$m" "${verdict_of[$name]}" "$yard" "$pc" "$pm" \
          "$(awk -v a="$c" -v b="$pc" 'BEGIN { print (b > 0 ? a / b : 0) }')" "$(awk -v a="$m" -v b="$pm" 'BEGIN { print (b > 0 ? a / b : 0) }')"
        continue
      fi
    fi
    printf '  %-22s %8.3f %8.1f  %-8s\n' "$name" "$c" "$m" "${verdict_of[$name]}"
  done
done
exit $status
