#!/usr/bin/env bash
# Regenerates the sprites, rasterises every one through SDL2_image and writes review images
# (sheet.png, sheet_grey.png, scene.png, scene_grey.png, scene_night.png) into build-art/.
# Arguments: --zoom Name... also writes zoom.png with those sprites enlarged.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/build-art"
mkdir -p "$out"
python3 "$root/tools/art/make_sprites.py" "$root/assets/Sprites"
g++ -std=c++20 -O1 -Wall -Wextra -Werror "$root/tools/art/ContactSheet.cpp" -o "$out/contact_sheet" \
    $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf)
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$out/contact_sheet" "$root/assets/Sprites" "$out" "$@"
