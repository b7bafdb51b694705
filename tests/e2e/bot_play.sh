#!/usr/bin/env bash
# The autopilot plays a seeded headless run from an empty data folder: it gets through the terms window
# and finishes several plays, looking into the shop on the way; the same command on another empty
# folder prints the same figures; and the save file agrees with them (plays, best score, coins). usage: bot_play.sh CONTRAIL [SECONDS]
set -euo pipefail
contrail=$1
seconds=${2:-600}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() { "$contrail" --headless --bot --seconds "$seconds" --seed 4 --data-dir "$1" 2>/dev/null; }
first=$(run "$work/a")
second=$(run "$work/b")
# The game's figures come before the frame times, which are the machine's own.
game_part() { sed -E 's/,"frameMedianMs".*//' <<<"$1"; }
[ "$(game_part "$first")" = "$(game_part "$second")" ] || { echo "two seeded runs differ:"; echo "$first"; echo "$second"; exit 1; }

figure() { sed -n "s/.*\"$1\":\([-0-9]*\).*/\1/p" <<<"$2"; }
save_figure() { sed -n "s/.*\"$1\":\([-0-9]*\).*/\1/p" "$work/a/Data/SaveData.json"; }
frames=$(figure frames "$first"); plays=$(figure plays "$first"); best=$(figure bestScore "$first")
last=$(figure lastScore "$first"); coins=$(figure coins "$first"); earned=$(figure coinsEarned "$first")
echo "$(game_part "$first")"

fail() { echo "$1: $first"; exit 1; }
[ "$frames" -eq $((seconds * 60)) ] || fail "the run is not $seconds s of frames"
[ "$plays" -ge 3 ] || fail "fewer than three plays finished"
grep -q '"isAgreement":true' "$work/a/Data/SaveData.json" || fail "the terms were not accepted"
[ "$(save_figure playTime)" -eq "$plays" ] || fail "the save's playTime $(save_figure playTime) is not the plays"
[ "$(save_figure score)" -eq "$best" ] || fail "the save's best score $(save_figure score) is not the printed one"
[ "$(save_figure coin)" -eq "$coins" ] || fail "the save's coins $(save_figure coin) are not the printed ones"
[ "$earned" -eq "$coins" ] || fail "a fresh folder's coins are all earned in the run"
[ "$earned" -gt 0 ] || fail "no coins were earned"
grep -q '"event":"shop"' "$work/a/Analytics.jsonl" || fail "the autopilot never opened the shop from the menu"
[ "$best" -ge "$last" ] && [ "$last" -gt 0 ] || fail "the last play's score is not within the best"
