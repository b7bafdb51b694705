#!/usr/bin/env bash
# Pictures of the keys' focus ring in a real window, for people to look at: the game runs in a
# 720x1280 window under its own Xvfb from an empty data folder, and xdotool presses keys as a player
# would: through the terms window (arrows and Enter tick both boxes), then on the main menu (the
# ring on START, on the row of round buttons, and gone once the mouse moves). Each stage is written
# as a PNG into the folder given (default build-art/focus). Needs Xvfb and xdotool (scripts/setup
# --bench), xwd and ImageMagick's convert. usage: focus_ring_window.sh CONTRAIL [FOLDER]
set -euo pipefail
contrail=$1
out=${2:-build-art/focus}
source "$(dirname "$0")/window_session.sh"

press Down; shot terms_ring_first_box
press Return; shot terms_first_ticked
press Down; shot terms_ring_second_box
press Return
sleep 8; shot menu_ring_start  # keys are in use: the ring waits on the menu's main action (the first start's controls hint has gone)
press Down; shot menu_ring_round_row
press Right Right; shot menu_ring_settings
xdotool mousemove --window "$window" 100 100; sleep 0.4; shot menu_pointer_no_ring
press Up; shot menu_ring_back
