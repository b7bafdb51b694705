#!/usr/bin/env bash
# A headless run from an empty data folder: exits 0, prints its figures, and its log shows the loading
# scene handing over to the in-game scene with the managers started in order.
set -euo pipefail
contrail=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=$("$contrail" --headless --frames 120 --data-dir "$dir" 2>/dev/null)
echo "$out" | grep -q '^{"frames":120,' || { echo "unexpected figures: $out"; exit 1; }
log="$dir/Contrail.log"
[ -s "$log" ] || { echo "no log file in the data folder"; exit 1; }
expected=$'Manager: SoundManager\nManager: ObjectManager\nManager: FormManager\nLoadSceneMode : Single\nLoad progress : 0\nLoad progress : 0.9\nManager: SoundManager\nManager: ObjectManager\nManager: InGameManager\nManager: FormManager\nLoadSceneMode : Single'
actual=$(grep -E '^(Manager: |Load)' "$log")
if [ "$actual" != "$expected" ]; then
  echo "log lines differ:"; diff <(echo "$expected") <(echo "$actual") || true; exit 1
fi
