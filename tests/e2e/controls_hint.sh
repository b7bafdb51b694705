#!/usr/bin/env bash
# The controls hint shows on the first start only: a headless autopilot run from an empty data folder
# shows it once the terms are accepted, and a second run on the same folder does not.
set -euo pipefail
contrail=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() { rm -f "$dir/Contrail.log"; "$contrail" --headless --bot --seed 3 --seconds 8 --data-dir "$dir" >/dev/null 2>"$dir/err" ||
  { echo "the run failed:"; cat "$dir/err"; exit 1; }; }

run
grep -q "Controls hint shown" "$dir/Contrail.log" || { echo "the first start showed no controls hint"; exit 1; }
run
if grep -q "Controls hint shown" "$dir/Contrail.log"; then echo "the hint showed again on the second start"; exit 1; fi
exit 0
