#!/usr/bin/env bash
# The autopilot with keys only plays a seeded headless soak from an empty data folder: arrows and Enter
# get it through the terms window and the menus, arrows steer, Space and E fire the items, and it
# finishes several plays; the same command on another empty folder prints the same figures, and the
# save file agrees with them. usage: bot_keys_play.sh CONTRAIL [SECONDS]
set -euo pipefail
contrail=$1
seconds=${2:-600}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { "$contrail" --headless --bot-keys --seconds "$seconds" --seed 11 --data-dir "$1" 2>"$1.err"; }
first=$(run "$work/a") || { echo "the run failed:"; tail -5 "$work/a.err"; exit 1; }
second=$(run "$work/b")
# The game's figures come before the frame times, which are the machine's own.
game_part() { sed -E 's/,"frameMedianMs".*//' <<<"$1"; }
[ "$(game_part "$first")" = "$(game_part "$second")" ] || { echo "two seeded runs differ:"; echo "$first"; echo "$second"; exit 1; }
echo "$(game_part "$first")"

figure() { sed -n "s/.*\"$1\":\([-0-9]*\).*/\1/p" <<<"$2"; }
save_figure() { sed -n "s/.*\"$1\":\([-0-9]*\).*/\1/p" "$work/a/Data/SaveData.json"; }
fail() { echo "$1: $first"; exit 1; }
[ "$(figure frames "$first")" -eq $((seconds * 60)) ] || fail "the run is not $seconds s of frames"
plays=$(figure plays "$first")
[ "$plays" -ge 3 ] || fail "fewer than three plays finished"
grep -q '"isAgreement":true' "$work/a/Data/SaveData.json" || fail "the terms were not accepted"
[ "$(save_figure playTime)" -eq "$plays" ] || fail "the save's playTime $(save_figure playTime) is not the plays"
[ "$(save_figure score)" -eq "$(figure bestScore "$first")" ] || fail "the save's best score is not the printed one"
[ "$(figure coinsEarned "$first")" -gt 0 ] || fail "no coins were earned"
grep -q '"event":"select_item_' "$work/a/Analytics.jsonl" || fail "no item was fired by its key"
if grep -q "ERROR" "$work/a/Contrail.log"; then echo "errors in the log:"; grep ERROR "$work/a/Contrail.log" | head; exit 1; fi
