#!/usr/bin/env bash
# Pictures of the desktop features in a real window, for people to look at: the game runs in a
# 720x1280 window under its own Xvfb from an empty data folder; xdotool passes the terms window with
# keys, so the first start's controls hint shows over the main menu (hint_*.png); then START with
# Enter, the pause with Escape, and mouse clicks fold out the settings and change the music volume
# and the shake (pause_settings.png). With LANG=ko_KR.UTF-8 the game speaks Korean. Each stage is a
# PNG in the folder given (default build-art/desktop). Needs Xvfb and xdotool (scripts/setup --bench),
# xwd and ImageMagick's convert. usage: desktop_window.sh CONTRAIL [FOLDER]
set -euo pipefail
contrail=$1
out=${2:-build-art/desktop}
source "$(dirname "$0")/window_session.sh"

press Down Return Down Return  # both boxes ticked: the terms close, the menu and the hint show
sleep 1.5; shot hint_showing
sleep 5.5; shot hint_gone
press Return; sleep 2.5   # START; the play runs
press Escape; sleep 0.8   # the pause
click 144 994 0.8         # the gear: both settings columns fold out
click 265 874             # music: full round to silence
click 265 874             # and up a step
click 265 754             # the shake, reduced
shot pause_settings
