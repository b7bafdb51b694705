#!/usr/bin/env bash
# SIGTERM and SIGINT stop a running game, headless or in a window (on SDL's dummy video driver): it
# ends after the frame the signal came in, writes the save and exits 0 at once (here within 5 s, for
# a loaded machine; the game itself takes well under a second). A headless autopilot run with no
# frame limit is signalled once its plays have earned coins, and keeps playing until the signal: the
# figures it prints at its end are what its save file holds. A window run is signalled once its first
# play has begun: its save holds that play and its recording is written.
set -euo pipefail
contrail=$1
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill -KILL "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

figure() { sed -n "s/.*\"$1\":\([-0-9]*\).*/\1/p" <<<"$2"; }
save_figure() { sed -n "s/.*\"$1\":\([-0-9]*\).*/\1/p" "$2/Data/SaveData.json" 2>/dev/null || true; }
millis() { echo $(($(date +%s%N) / 1000000)); }

# run SIGNAL NAME KEY LEAST ARGS...: starts the game with ARGS in $work/NAME (both signals at their
# default handling, as a job started from a terminal has them; a script's background job would ignore
# SIGINT), waits until its save file holds at least LEAST in KEY, sends SIGNAL and checks that the
# game exits 0 within 5 s having said why it stopped.
run() {
  local signal=$1 name=$2 key=$3 least=$4
  shift 4
  local dir="$work/$name"
  mkdir -p "$dir"
  env --default-signal=INT,TERM "$contrail" "$@" --data-dir "$dir" >"$dir/out" 2>"$dir/err" &
  pid=$!
  local waited=0
  until [ "$(save_figure "$key" "$dir")" -ge "$least" ] 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || { echo "$name: the game stopped by itself:"; tail -5 "$dir/err"; exit 1; }
    [ "$waited" -lt 1800 ] || { echo "$name: no $key in the save after 180 s: $(cat "$dir/Data/SaveData.json")"; exit 1; }
    sleep 0.1
    waited=$((waited + 1))
  done
  local sent status=0
  sent=$(millis)
  kill "-$signal" "$pid"
  while kill -0 "$pid" 2>/dev/null && [ $(($(millis) - sent)) -lt 5000 ]; do sleep 0.02; done
  if kill -0 "$pid" 2>/dev/null; then echo "$name: still running 5 s after SIG$signal"; exit 1; fi
  wait "$pid" || status=$?
  pid=
  local took=$(($(millis) - sent))
  [ "$status" -eq 0 ] || { echo "$name: exit status $status after SIG$signal:"; tail -5 "$dir/err"; exit 1; }
  grep -q "Stopping on SIG$signal" "$dir/err" || { echo "$name: the log does not say it stopped on SIG$signal"; exit 1; }
  echo "$name: stopped by SIG$signal, exit 0 in $took ms"
}

for signal in TERM INT; do
  name="headless-$signal"
  run "$signal" "$name" coin 1 --headless --bot --seed 7
  out=$(cat "$work/$name/out")
  [ -n "$(figure frames "$out")" ] || { echo "$name: no figures printed at the end"; exit 1; }
  for pair in coins:coin plays:playTime bestScore:score; do
    printed=$(figure "${pair%%:*}" "$out") saved=$(save_figure "${pair##*:}" "$work/$name")
    [ "$printed" = "$saved" ] ||
      { echo "$name: the run ended with ${pair%%:*} $printed, the save holds ${pair##*:} $saved: $out"; exit 1; }
  done
  echo "$name: the save holds the run's end: $(figure plays "$out") plays, $(figure coins "$out") coins"

  name="window-$signal"
  run "$signal" "$name" tutorialPlayTime 1 --bot --seed 7 --window 360x640 --record "$work/$name.ctreplay"
  grep -q '"isAgreement":true' "$work/$name/Data/SaveData.json" ||
    { echo "$name: the save lacks the accepted terms: $(cat "$work/$name/Data/SaveData.json")"; exit 1; }
  [ -s "$work/$name.ctreplay" ] || { echo "$name: the run's recording was not written"; exit 1; }
done
