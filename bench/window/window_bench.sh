#!/usr/bin/env bash
# The game in a real window on a machine without a GPU: a 720x1280 window under Xvfb where SDL's opengl
# renderer would be Mesa's software OpenGL (the game sees that, fills the picture itself and shows it on
# the window's surface), the whole process pinned to 2 processors. Each case
# runs a program that prints one JSON object of frame figures at its end (the game's --stats) and
# checks them against its bounds:
#   first-screen  the game from an empty data folder, showing its first screen
#                 median frame 16.7 ms +- 0.5, p99 <= 20 ms, the whole process <= 0.6 of a core
#   flight-field  the flight benchmark's play field (field_window)
#                 median frame 16.7 ms +- 0.5, p99 <= 20 ms
#   autopilot     the game from an empty data folder played by its autopilot (--bot) for
#                 WINDOW_BENCH_BOT_SECONDS (default 60): terms, menu, plays, game overs and ads
#                 median frame 16.7 ms +- 0.5, p99 <= 20 ms, the whole process <= 1.2 cores
# A case may name a driver: a command started beside the program once its window is up, with
# DISPLAY set, that plays through the window as a person would (xdotool presses and drags, or the
# game's own autopilot flag in the case's command). Add a case with one more run_case line.
#
# usage: window_bench.sh CONTRAIL FIELD_WINDOW [SECONDS]   (SECONDS per case, default 30)
# WINDOW_BENCH_CPUS names two other processors (default 0,1) when those are busy with other work;
# WINDOW_BENCH_RENDER_DRIVER asks SDL for another render driver (default opengl; "software").
# Needs Xvfb, xdotool, xdpyinfo and Mesa's DRI drivers: scripts/setup --bench installs them.
set -uo pipefail
contrail=$1
field=$2
seconds=${3:-30}
cpus=${WINDOW_BENCH_CPUS:-0,1}

for tool in Xvfb xdpyinfo xdotool taskset; do
  command -v "$tool" >/dev/null || { echo "window_bench: $tool is missing (scripts/setup --bench installs it)" >&2; exit 2; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../../tools/xvfb/start_xvfb.sh"
start_xvfb 90 140 "$work/xvfb.log" || exit 2

export SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER="${WINDOW_BENCH_RENDER_DRIVER:-opengl}" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

# A number from the JSON object in $2 by its key $1.
figure() { sed -n "s/.*\"$1\":\([-0-9.eE+]*\).*/\1/p" <<<"$2"; }

# check NAME VALUE UNIT LOW HIGH: prints the figure with its bounds; fails when it is outside them.
check() {
  local name=$1 value=$2 unit=$3 low=$4 high=$5
  if awk -v v="$value" -v lo="$low" -v hi="$high" 'BEGIN { exit !(v >= lo && v <= hi) }'; then
    printf '  %-36s %9.3f %-5s (bound %s..%s) ok\n' "$name" "$value" "$unit" "$low" "$high"
  else
    printf '  %-36s %9.3f %-5s (bound %s..%s) MISSED\n' "$name" "$value" "$unit" "$low" "$high"
    return 1
  fi
}

# run_case NAME MAX_CORES DRIVER -- COMMAND...: runs the command on $cpus, with DRIVER (or "none")
# beside it once its window shows, and checks the figures it prints. MAX_CORES "-" has no bound.
status=0
run_case() {
  local name=$1 max_cores=$2 driver=$3
  shift 4
  echo "== window: $name ($seconds s, 720x1280, Mesa software OpenGL, processors $cpus)"
  taskset -c "$cpus" "$@" >"$work/$name.out" 2>"$work/$name.err" &
  local pid=$! driver_pid=
  if [ "$driver" != none ]; then
    xdotool search --sync --onlyvisible --name Contrail >/dev/null 2>&1
    bash -c "$driver" &
    driver_pid=$!
  fi
  wait "$pid"
  local rc=$?
  [ -n "$driver_pid" ] && { kill "$driver_pid" 2>/dev/null; wait "$driver_pid" 2>/dev/null; }
  local json
  json=$(grep '^{"frames"' "$work/$name.out" | tail -n 1)
  if [ "$rc" -ne 0 ] || [ -z "$json" ]; then
    echo "  the run failed (exit $rc):"; tail -n 20 "$work/$name.err"; status=1; return
  fi
  echo "  $json"
  local ok=0
  check "frames" "$(figure frames "$json")" "" 1 1e12 || ok=1
  check "median frame" "$(figure frameMedianMs "$json")" ms 16.2 17.2 || ok=1
  check "p99 frame" "$(figure frameP99Ms "$json")" ms 0 20 || ok=1
  if [ "$max_cores" != - ]; then
    check "whole process CPU (all threads)" "$(figure cpuCores "$json")" cores 0 "$max_cores" || ok=1
  else
    printf '  %-36s %9.3f cores (no bound)\n' "whole process CPU (all threads)" "$(figure cpuCores "$json")"
  fi
  printf '  %-36s %9.3f ms (work before the wait; p99 %.3f ms)\n' "median frame work" "$(figure workMedianMs "$json")" "$(figure workP99Ms "$json")"
  [ "$ok" -eq 0 ] || status=1
}

run_case first-screen 0.6 none -- "$contrail" --window 720x1280 --seconds "$seconds" --stats --data-dir "$work/data"
run_case flight-field - none -- "$field" --window 720x1280 --seconds "$seconds"
seconds=${WINDOW_BENCH_BOT_SECONDS:-60} run_case autopilot 1.2 none -- "$contrail" --window 720x1280 --seconds "${WINDOW_BENCH_BOT_SECONDS:-60}" --stats --bot --data-dir "$work/bot-data"
exit $status
