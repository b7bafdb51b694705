#!/usr/bin/env bash
# The game against the reward-points development server, as a player would run it: a headless
# autopilot run with the server's settings, every line of the log written. Points must be credited,
# and no secret of the settings or of the exchanges (the account key, the vector, every auth key,
# every decrypted body) may show in the output, the log, the analytics or any file of the data folder
# but the preference store, which only its owner may read.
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

"$devserver" --port 0 --out "$work/server" --link-all >"$work/server.out" 2>&1 &
pid=$!
for _ in $(seq 100); do [[ -s $work/server/Settings.json ]] && break; sleep 0.1; done
[[ -s $work/server/Settings.json ]] || fail "the server wrote no settings"

"$game" --headless --bot --seconds 120 --seed 5 --data-dir "$work/data" --settings "$work/server/Settings.json" \
  >"$work/run.out" 2>"$work/run.err" || fail "the run failed: $(cat "$work/run.err")"
kill -TERM "$pid"
wait "$pid" || fail "the server did not stop cleanly"
pid=

grep -q "RewardBridge: points update: .* bytes to GameRBUPDDfcry/" "$work/data/Contrail.log" || fail "no points update in the log"
grep -q "credited to member" "$work/server.out" || fail "the server credited nothing"
[[ -s $work/server/secrets.txt ]] || fail "the server noted no secrets"
secrets=$(wc -l <"$work/server/secrets.txt")
(( secrets >= 4 )) || fail "only $secrets secrets were exchanged"

while IFS= read -r secret; do
  [[ -n $secret ]] || continue
  for f in "$work/run.out" "$work/run.err"; do
    if grep -qF -- "$secret" "$f"; then fail "a secret shows in $(basename "$f")"; fi
  done
  if found=$(grep -rlF --exclude=Preferences.json -- "$secret" "$work/data"); then
    fail "a secret shows in ${found//$work\//}"
  fi
done <"$work/server/secrets.txt"

[[ $(stat -c %a "$work/data/Preferences.json") == 600 ]] || fail "the preference store is not 0600"
grep -q '"Account"' "$work/data/Preferences.json" || fail "the preference store holds no account"
echo "devserver_bot: $(grep -c 'credited to member' "$work/server.out") points updates credited, $secrets secrets kept out of the log"
