#!/usr/bin/env bash
# The browser bench: builds the page (scripts/web --build) and runs a minute of the autopilot's play
# in headless Chromium pinned to 2 processors, printing the frame median and p99 beside their bounds.
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/web --build >/dev/null 2>&1 || { echo "web_bench: the page does not build (scripts/web --build says why)"; exit 1; }
cd tools/web
exec taskset -c 0,1 node ../../bench/web/play.mjs
