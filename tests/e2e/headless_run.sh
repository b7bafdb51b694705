#!/usr/bin/env bash
# A headless run from an empty data folder: exits 0, prints its figures, creates the first save file,
# and its log shows the loading scene handing over to the in-game scene with the managers started in
# order. The shipped data tables and templates pass --check-data.
set -euo pipefail
contrail=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=$("$contrail" --headless --frames 120 --data-dir "$dir" 2>/dev/null)
echo "$out" | grep -Eq '^\{"frames":120,"plays":0,"bestScore":0,"lastScore":0,"coins":0[,}]' || { echo "unexpected figures: $out"; exit 1; }
log="$dir/Contrail.log"
[ -s "$log" ] || { echo "no log file in the data folder"; exit 1; }
expected=$'Manager: SoundManager\nManager: ObjectManager\nManager: FormManager\nLoadSceneMode : Single\nLoad progress : 0\nLoad progress : 0.9\nManager: SoundManager\nManager: ObjectManager\nManager: InGameManager\nManager: FormManager\nLoadSceneMode : Single'
# The file's lines start with a UTC time and the level; the texts after them are the game's own.
actual=$(sed -E 's/^[0-9-]+T[0-9:.]+Z (DEBUG|ERROR) //' "$log" | grep -E '^(Manager: |Load)')
if [ "$actual" != "$expected" ]; then
  echo "log lines differ:"; diff <(echo "$expected") <(echo "$actual") || true; exit 1
fi

version=$(sed -n 's/.*"version"[[:space:]]*:[[:space:]]*"\([^"]*\)".*/\1/p' "$(dirname "$0")/../../assets/Settings.json" | head -n 1)
save=$(cat "$dir/Data/SaveData.json")
expected_save='{"version":"'"$version"'","coin":0,"diamond":0,"flare":0,"emp":0,"shield":0,"playerID":0,"score":0,"accmulateFlare":0,"playTime":0,"tutorialPlayTime":0,"isAgreement":false,"isAdsRemoved":false,"buttonDirection":0,"fighterUnlockList":[0]}'
[ "$save" = "$expected_save" ] || { echo "first save file differs: $save"; exit 1; }

# The figures come from the save record: a player with coins and a best score sees them.
sed -i 's/"coin":0/"coin":321/; s/"score":0/"score":4567/' "$dir/Data/SaveData.json"
out=$("$contrail" --headless --frames 5 --data-dir "$dir" 2>/dev/null)
echo "$out" | grep -Eq '^\{"frames":5,"plays":0,"bestScore":4567,"lastScore":0,"coins":321[,}]' || { echo "figures not from the save: $out"; exit 1; }

"$contrail" --check-data --data-dir "$dir" >/dev/null || { echo "--check-data found problems"; "$contrail" --check-data --data-dir "$dir"; exit 1; }
