#!/usr/bin/env bash
# The frame figures a user reads, through the real program: a headless run's JSON line and a window's
# --stats object carry every figure, computed and consistent with the run; a run's first frame is a
# frame of the first scene, not of the loading scene before it.
set -euo pipefail
contrail=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }

# A number from the JSON object in $2 by its key $1 (empty when the key is missing).
figure() { sed -n "s/.*\"$1\":\([-0-9.eE+]*\).*/\1/p" <<<"$2"; }
# holds EXPRESSION: true when the awk expression holds.
holds() { awk "BEGIN { exit !($1) }"; }

# check_figures JSON FRAMES: every key present, the frame count the run's, the percentiles in order.
check_figures() {
  local json=$1 frames=$2 key
  for key in frames frameMedianMs frameP95Ms frameP99Ms frameMaxMs framesOver20ms wallSeconds cpuSeconds cpuCores \
             processCpuSeconds peakMemoryMB; do
    [ -n "$(figure "$key" "$json")" ] || fail "no $key in $json"
  done
  local n p50 p95 p99 max over wall cpu cores total peak
  n=$(figure frames "$json"); p50=$(figure frameMedianMs "$json"); p95=$(figure frameP95Ms "$json")
  p99=$(figure frameP99Ms "$json"); max=$(figure frameMaxMs "$json"); over=$(figure framesOver20ms "$json")
  wall=$(figure wallSeconds "$json"); cpu=$(figure cpuSeconds "$json"); cores=$(figure cpuCores "$json")
  total=$(figure processCpuSeconds "$json"); peak=$(figure peakMemoryMB "$json")
  [ "$n" = "$frames" ] || fail "frames $n, the run had $frames: $json"
  holds "0 < $p50 && $p50 <= $p95 && $p95 <= $p99 && $p99 <= $max" || fail "percentiles out of order: $json"
  holds "0 <= $over && $over <= $n" || fail "frames over 20 ms out of range: $json"
  holds "$wall > 0 && $cpu >= 0 && $cpu <= $total && $total > 0 && $peak > 1" || fail "process figures not measured: $json"
  # The frames fill the run: their median cannot exceed the run's mean by more than the run itself.
  holds "$p50 * $n / 2 <= $wall * 1000 + 1" || fail "median frame longer than the run allows: $json"
  holds "$cores > 0.99 * $cpu / $wall - 0.002 && $cores < 1.01 * $cpu / $wall + 0.002" || fail "cpuCores is not CPU over wall: $json"
}

# Headless: the one JSON line carries the game's figures and the frame figures.
out=$("$contrail" --headless --frames 90 --data-dir "$dir/a" 2>/dev/null)
[ "$(wc -l <<<"$out")" -eq 1 ] || fail "more than one line: $out"
check_figures "$out" 90
[ -z "$(figure workMedianMs "$out")" ] || fail "a headless frame has no wait to tell its work from: $out"
stats=$("$contrail" --headless --frames 90 --stats --data-dir "$dir/a" 2>/dev/null)
[ "$(wc -l <<<"$stats")" -eq 1 ] || fail "--stats headless prints its figures in the same one line: $stats"
check_figures "$stats" 90
out=$("$contrail" --headless --seconds 2 --data-dir "$dir/a" 2>/dev/null)
check_figures "$out" 120

# A window (SDL's dummy driver here): --stats prints one object with the frames' work as well.
out=$("$contrail" --window 360x640 --frames 30 --stats --data-dir "$dir/b" 2>/dev/null)
[ "$(wc -l <<<"$out")" -eq 1 ] || fail "a window prints only its figures: $out"
check_figures "$out" 30
holds "$(figure workMedianMs "$out") > 0 && $(figure workMedianMs "$out") <= $(figure frameMaxMs "$out")" || fail "no work figures: $out"
out=$("$contrail" --window 360x640 --frames 5 --data-dir "$dir/b" 2>/dev/null)
[ -z "$out" ] || fail "a window without --stats prints nothing: $out"

# --frames 1 with a screenshot of its frame: the picture is of the in-game scene, taken after the
# loading scene handed over, and that one frame is the run's.
out=$("$contrail" --headless --frames 1 --data-dir "$dir/c" --screenshot "$dir/first.png" --screenshot-at 0 2>/dev/null)
[ "$(figure frames "$out")" = 1 ] || fail "frames: $out"
[ -s "$dir/first.png" ] || fail "no picture of the first frame"
order=$(grep -E 'Manager: InGameManager|LoadSceneMode|Screenshot: ' "$dir/c/Contrail.log" | sed 's/.*\(Manager: InGameManager\|LoadSceneMode\|Screenshot: \).*/\1/')
expected=$'LoadSceneMode\nManager: InGameManager\nLoadSceneMode\nScreenshot: '
[ "$order" = "$expected" ] || fail "the first frame was not of the in-game scene:"$'\n'"$order"
