#!/usr/bin/env python3
"""Writes every sprite of the game as SVG into assets/Sprites (or the folder given).

Run: python3 tools/art/make_sprites.py [folder]. tools/art/check_sprites.sh runs it and then rasterises
the results through SDL2_image into review sheets.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import ads  # noqa: E402
import desktop  # noqa: E402
import fighters  # noqa: E402
import field  # noqa: E402
import focus  # noqa: E402
import hud  # noqa: E402
import icon  # noqa: E402
import pause  # noqa: E402
import rewards  # noqa: E402
import shop  # noqa: E402
import store  # noqa: E402
import ui  # noqa: E402
from svg import Sheet  # noqa: E402


def Main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "Sprites")
    sheet = Sheet(folder)
    fighters.WriteAll(sheet)
    field.WriteAll(sheet)
    ui.WriteAll(sheet)
    ads.WriteAll(sheet)
    hud.WriteAll(sheet)
    pause.WriteAll(sheet)
    desktop.WriteAll(sheet)
    rewards.WriteAll(sheet)
    shop.WriteAll(sheet)
    store.WriteAll(sheet)
    focus.WriteAll(sheet)
    icon.Write(icon.DefaultPath())
    print(f"{len(sheet.names)} sprites written to {os.path.normpath(folder)}")


if __name__ == "__main__":
    Main()
