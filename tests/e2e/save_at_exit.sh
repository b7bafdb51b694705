#!/usr/bin/env bash
# A seeded headless run with the autopilot that ends in the very frame its first play's coins are
# granted (on leaving the game-over screen): the save file, written in the background, still holds
# that play (its count and its coins) once the program has exited. The frame is found by halving: the
# fewest frames after which the run holds coins.
set -euo pipefail
contrail=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { rm -rf "$work/d"; "$contrail" --headless --bot --seed 7 --frames "$1" --data-dir "$work/d" 2>/dev/null; }
figure() { sed -n "s/.*\"$1\":\([-0-9]*\).*/\1/p" <<<"$2"; }
save_figure() { sed -n "s/.*\"$1\":\([-0-9]*\).*/\1/p" "$work/d/Data/SaveData.json"; }

low=1 high=$((60 * 300))
[ "$(figure coins "$(run "$high")")" -gt 0 ] || { echo "no coins were earned in $high frames"; exit 1; }
while [ $((high - low)) -gt 1 ]; do
  mid=$(((low + high) / 2))
  if [ "$(figure coins "$(run "$mid")")" -gt 0 ]; then high=$mid; else low=$mid; fi
done
out=$(run "$high")
echo "the first play's coins come in frame $high: $out"
[ "$(figure plays "$out")" -eq 1 ] || { echo "not one play: $out"; exit 1; }
[ "$(figure coinsEarned "$out")" -gt 0 ] || { echo "the play earned no coins: $out"; exit 1; }
[ "$(save_figure playTime)" -eq 1 ] || { echo "the save lacks the play: $(cat "$work/d/Data/SaveData.json")"; exit 1; }
[ "$(save_figure coin)" -eq "$(figure coins "$out")" ] || { echo "the save's coins are not the play's: $(cat "$work/d/Data/SaveData.json")"; exit 1; }
