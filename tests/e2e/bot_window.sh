#!/usr/bin/env bash
# The autopilot in a window (an attract mode), on SDL's dummy video driver: from an empty data folder
# it accepts the terms and starts a play within ten seconds of game time (600 frames: a window's frame
# is a sixtieth of a second of play however long it takes to draw, so a slow sanitizer build plays
# the same ten seconds, only slower), and the run ends cleanly.
set -euo pipefail
contrail=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
SDL_VIDEODRIVER=dummy "$contrail" --bot --window 360x640 --frames 600 --data-dir "$dir" >/dev/null 2>"$dir/err" ||
  { echo "the windowed run failed:"; cat "$dir/err"; exit 1; }
save=$(cat "$dir/Data/SaveData.json")
grep -q '"isAgreement":true' <<<"$save" || { echo "the terms were not accepted: $save"; exit 1; }
# The beginner's gift is counted when a play starts.
grep -q '"tutorialPlayTime":[1-9]' <<<"$save" || { echo "no play was started: $save"; exit 1; }
