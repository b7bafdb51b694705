#!/usr/bin/env bash
# The game against the reward-points development server, as a player would run it: headless autopilot
# runs with the server's settings, every line of the log written. A first run meets a server that does
# not know the game account, so the autopilot presses sign-up on the form the menu opens; a second
# run, with the same data folder, meets one that links every account, and points must be credited.
# No secret of the settings or of the exchanges (the account key, the vector, every auth key, every
# decrypted body, the game account id) may show in the output, the log, the analytics or any file of
# the data folder but the preference store, which only its owner may read.
set -euo pipefail
game=$1
devserver=$2
work=$(mktemp -d)
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "devserver_bot: $*" >&2; exit 1; }

# serve NAME [FLAGS...]: starts a server whose folder is $work/NAME.
serve() {
  local name=$1
  shift
  "$devserver" --port 0 --out "$work/$name" "$@" >"$work/$name.out" 2>&1 &
  pid=$!
  for _ in $(seq 100); do [[ -s $work/$name/Settings.json ]] && break; sleep 0.1; done
  [[ -s $work/$name/Settings.json ]] || fail "the $name server wrote no settings"
}
# play NAME SECONDS: a seeded autopilot run against the server NAME.
play() {
  "$game" --headless --bot --seconds "$2" --seed 5 --data-dir "$work/data" --settings "$work/$1/Settings.json" \
    >"$work/$1.run.out" 2>"$work/$1.run.err" || fail "the $1 run failed: $(cat "$work/$1.run.err")"
  cp "$work/data/Contrail.log" "$work/$1.log"
}
stop() {
  kill -TERM "$pid"
  wait "$pid" || fail "the server did not stop cleanly"
  pid=
}

serve unknown
play unknown 20
stop
grep -q "Open URL (recorded): https://127.0.0.1:[0-9]*/DFLGame/" "$work/unknown.log" || fail "sign-up was not pressed"

serve linking --link-all
play linking 120
stop
grep -q "RewardBridge: points update: .* bytes to GameRBUPDDfcry/" "$work/linking.log" || fail "no points update in the log"
grep -q "credited to member" "$work/linking.out" || fail "the server credited nothing"

cat "$work/unknown/secrets.txt" "$work/linking/secrets.txt" >"$work/secrets.txt"
secrets=$(wc -l <"$work/secrets.txt")
(( secrets >= 8 )) || fail "only $secrets secrets were exchanged"
account=$(sed -n 's/.*"Account":"\([A-Za-z0-9]*\)".*/\1/p' "$work/data/Preferences.json")
[[ -n $account ]] && grep -qxF -- "$account" "$work/secrets.txt" || fail "the game account id is not among the secrets"

while IFS= read -r secret; do
  [[ -n $secret ]] || continue
  for f in "$work"/*.run.out "$work"/*.run.err "$work"/*.log; do
    if grep -qF -- "$secret" "$f"; then fail "a secret shows in $(basename "$f")"; fi
  done
  if found=$(grep -rlF --exclude=Preferences.json -- "$secret" "$work/data"); then
    fail "a secret shows in ${found//$work\//}"
  fi
done <"$work/secrets.txt"

[[ $(stat -c %a "$work/data/Preferences.json") == 600 ]] || fail "the preference store is not 0600"
echo "devserver_bot: sign-up pressed, $(grep -c 'credited to member' "$work/linking.out") points updates credited, $secrets secrets kept out of the log"
