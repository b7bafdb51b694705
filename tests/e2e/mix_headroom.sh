#!/usr/bin/env bash
# No sum of the game's sounds clips. The autopilot plays FRAMES frames (1200: 20 s) in a window on
# SDL's dummy video driver from an empty data folder, with the sound recorded through SDL's disk audio
# driver: the terms, the menu music and its buttons, a play with its engine drone and music, the flare,
# the EMP, explosions, the death and the game-over results popping in. The assets are a copy whose
# attack table sends three fast homing missiles every second, so the jet goes down within seconds of
# play. Three minutes (10800 frames) hold plays after plays, and the menu's music comes back between
# them, fading in and out with the play's. The recording (the mixer's output: 32-bit floats, stereo,
# 44100 Hz) must hold sound, and not one sample at or beyond full scale.
# usage: mix_headroom.sh CONTRAIL ASSETS MIX_CHECK [FRAMES]
set -euo pipefail
contrail=$1
assets=$2
mix_check=$3
frames=${4:-1200}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

cp -r "$assets" "$dir/assets"
python3 - "$dir/assets/Data/EnemyData_v0.5_2020-02-12.json" <<'PY'
import json, sys
missile = {"Object Name": "Guided_Missile", "Object_Type": 1, "Move Speed": 14, "Turn Speed": 6, "LimitDegree": 55,
           "Missile_Life Time": 11.5, "Type": 1}
with open(sys.argv[1], "w") as f:
    json.dump([dict(missile, Wave_Time=t) for t in range(1, 121) for _ in range(3)], f)
PY

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/mix.raw" \
  "$contrail" --bot --window 360x640 --frames "$frames" --seed 29 --assets "$dir/assets" --data-dir "$dir/data" \
  >/dev/null 2>"$dir/err" || { echo "the windowed run failed:"; cat "$dir/err"; exit 1; }
events=$(grep -o '"event":"[a-z_]*"' "$dir/data/Analytics.jsonl" | tr '\n' ' ')
for event in play_start select_item_flare select_item_emp; do
  grep -q "\"$event\"" <<<"$events" || { echo "the run never reached $event, so it does not hear it: $events"; exit 1; }
done
grep -q '"playTime":[1-9]' "$dir/data/Data/SaveData.json" ||
  { echo "the jet never went down, so the run has no death and no results: $events"; exit 1; }
if (( frames >= 10800 )); then
  menus=$(grep -c "On BGM" "$dir/data/Contrail.log" || true)
  (( menus >= 2 )) || { echo "in three minutes the menu's music started $menus times, never again after a play: $events"; exit 1; }
fi
python3 "$mix_check" recording "$dir/mix.raw" --min-peak -20
