#!/usr/bin/env bash
# Flags as a user types them. A refused value stops the game before it starts (nothing is written to
# the data folder) with a message naming the flag and exit status 2; the time limits a run accepts are
# exact frame counts, 60 a second, however long the run. Every number flag takes one form: plain
# decimal digits (a fraction only for seconds), no sign, no exponent, no spaces, within its range.
set -euo pipefail
contrail=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

# "flags | text the message holds"; each runs with a data folder of its own that must stay absent.
refused=(
  "--seconds nan|--seconds"
  "--seconds inf|--seconds"
  "--seconds 1e39|--seconds"
  "--seconds -1|--seconds"
  "--seconds 31536001|--seconds"
  "--seconds 12abc|--seconds"
  "--seconds 0x10|--seconds"
  "--screenshot-at nan --screenshot $dir/a.png|--screenshot-at"
  "--screenshot-at -0.5 --screenshot $dir/a.png|--screenshot-at"
  "--screenshot-at 1e39 --screenshot $dir/a.png|--screenshot-at"
  "--frames -1|--frames"
  "--frames 1.5|--frames"
  "--frames 99999999999999999999|--frames"
  "--frames 1892160001|--frames"
  "--frames +5|--frames"
  "--seconds +5|--seconds"
  "--seconds .5|--seconds"
  "--seconds 5.|--seconds"
  "--seconds 1e3|--seconds"
  "--screenshot-at +1 --screenshot $dir/a.png|--screenshot-at"
  "--seed -1|--seed"
  "--seed +7|--seed"
  "--seed 0x10|--seed"
  "--seed 4294967296|--seed"
  "--screen 16384x16|--screen 16384x16 is refused: its sides must be 16 to 8192 pixels"
  "--screen 16x8192|--screen 16x8192 is refused: one side is more than 8 times the other"
  "--screen 8192x8192|--screen 8192x8192 is refused: it has more than"
  "--screen 16x16384 --screenshot $dir/a.png|--screen"
  "--screen +720x1280|--screen"
  "--window 100000x100|--window"
  "--seconds 1 --screenshot-at 2 --screenshot $dir/a.png|after the end of the run"
  "--frames 30 --screenshot-at 1 --screenshot $dir/a.png|after the end of the run"
  "--frames 0 --screenshot-at 0 --screenshot $dir/a.png|after the end of the run"
  "--screen 10x10|--screen"
  "--log=|--log"
  "--no-such-flag|no-such-flag"
)
case_number=0
for entry in "${refused[@]}"; do
  flags=${entry%|*} expected=${entry#*|}
  data="$dir/refused-$((case_number += 1))"
  # shellcheck disable=SC2086  # the flags are words
  # A refused flag ends the program at once; a limit taken for endless would otherwise hang here.
  set +e; err=$(timeout -k 5 30 "$contrail" --headless --data-dir "$data" $flags 2>&1 >/dev/null); status=$?; set -e
  if [ "$status" -ne 2 ] || [[ "$err" != *"$expected"* ]] || [ -e "$data" ]; then
    echo "$flags: exit $status, message \"$err\" (wanted exit 2 and \"$expected\", no data folder)"; failed=1
  fi
done

# Values with spaces, and control bytes echoed escaped: nothing typed reaches the terminal as a command.
escape=$'\e'
for entry in "--frames| 5" "--seconds|5 " "--seed|7${escape}[2J" "--screen|720x1280${escape}]0;title"; do
  flag=${entry%%|*} value=${entry#*|}
  set +e; err=$("$contrail" --headless --data-dir "$dir/spaced" "$flag" "$value" 2>&1 >/dev/null); status=$?; set -e
  if [ "$status" -ne 2 ] || [[ "$err" != *"$flag"* ]] || [[ "$err" == *"$escape"* ]] || [ -e "$dir/spaced" ]; then
    echo "$flag \"$value\": exit $status, message \"$err\" (wanted exit 2, the flag named, no escape byte)" | cat -v; failed=1
  fi
done

# An empty data folder is refused, not taken for the default one.
for form in '--data-dir=' '--data-dir'; do
  set +e
  if [ "$form" = '--data-dir' ]; then err=$("$contrail" --headless --frames 1 --data-dir "" 2>&1 >/dev/null)
  else err=$("$contrail" --headless --frames 1 "$form" 2>&1 >/dev/null); fi
  status=$?; set -e
  if [ "$status" -ne 2 ] || [[ "$err" != *"--data-dir"* ]]; then
    echo "$form \"\": exit $status, message \"$err\""; failed=1
  fi
done

# "flags | frames the run prints"
accepted=(
  "--seconds 1200|72000"
  "--seconds 0.5|30"
  "--seconds 0.001|1"
  "--seconds 0|0"
  "--frames 7 --seconds 10|7"
  "--frames 90 --seconds 1|60"
  "--seconds 00.5|30"
  "--frames 1 --seed 4294967295|1"
  "--frames 1 --screen 8192x4096|1"
  "--frames 1 --screen 16x128|1"
)
for entry in "${accepted[@]}"; do
  flags=${entry%|*} frames=${entry#*|}
  # shellcheck disable=SC2086
  out=$("$contrail" --headless --data-dir "$dir/ok" $flags 2>/dev/null) || { echo "$flags: exit $?"; failed=1; continue; }
  [[ "$out" == "{\"frames\":$frames,"* ]] || { echo "$flags: printed $out, wanted $frames frames"; failed=1; }
done
exit $failed
