#!/usr/bin/env bash
# The window's size is kept in the player's Settings.json at the end of a windowed run (SDL's dummy
# video driver) and the next run opens at that size without --window; the player's other settings in
# the file stay as they were.
set -euo pipefail
contrail=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf '{\n  "ads": {"loadSeconds": 0.5}\n}\n' >"$dir/Settings.json"

SDL_VIDEODRIVER=dummy "$contrail" --window 400x704 --seconds 1 --data-dir "$dir" >/dev/null 2>"$dir/err" ||
  { echo "the first windowed run failed:"; cat "$dir/err"; exit 1; }
python3 - "$dir/Settings.json" <<'PY' || exit 1
import json, sys
s = json.load(open(sys.argv[1]))
d = s.get("desktop", {})
if (d.get("windowWidth"), d.get("windowHeight")) != (400, 704):
    sys.exit(f"the window size was not kept: {s}")
if s.get("ads") != {"loadSeconds": 0.5}:
    sys.exit(f"the player's own settings were not kept: {s}")
PY

rm -f "$dir/Contrail.log"
SDL_VIDEODRIVER=dummy "$contrail" --seconds 1 --data-dir "$dir" >/dev/null 2>"$dir/err" ||
  { echo "the second windowed run failed:"; cat "$dir/err"; exit 1; }
grep -q "Window: 400x704," "$dir/Contrail.log" ||
  { echo "the second run did not open at the kept size:"; grep "Window:" "$dir/Contrail.log"; exit 1; }
grep -q "Ignored the settings" "$dir/Contrail.log" && { echo "the written settings were refused:"; cat "$dir/Contrail.log"; exit 1; }
exit 0
