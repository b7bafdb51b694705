#!/usr/bin/env python3
"""The application icon: the starter jet climbing across a rounded square of sky, trailing its contrail.

Run: python3 tools/art/icon.py [file]. Writes assets/Icon/io.github.contrail_game.Contrail.svg (make_sprites.py
also writes it); the window shows it as its icon. The build rasterises it through SDL2_image into the hicolor PNG sizes, so what the
desktop shows is what the game's own loader draws. Shapes stay bold enough to read at 16 x 16.
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svg import NAVY, WHITE, TEAL, Circle, Document, Gradients, Group, Path, Rect  # noqa: E402
import fighters  # noqa: E402

APP_ID = "io.github.contrail_game.Contrail"
SIZE = 256


def Items():
    g = Gradients()
    sky = g.Linear("sky", [(0, "#5AB4EE"), (1, "#BFE6FB")])
    trail = g.Linear("trail", [(0, WHITE, 0.0), (1, WHITE, 0.95)], x1=0, y1=1, x2=1, y2=0)
    items = [
        Rect(8, 8, 240, 240, 52, fill=sky),
        # Two clouds, one low on the right and one high on the left, clear of the contrail.
        Group([Circle(170, 204, 24, fill=WHITE), Circle(200, 192, 30, fill=WHITE), Circle(220, 208, 16, fill=WHITE),
               Rect(150, 206, 84, 24, 12, fill=WHITE)]),
        Group([Circle(48, 70, 16, fill=WHITE), Circle(70, 60, 21, fill=WHITE), Rect(30, 66, 64, 20, 10, fill=WHITE)]),
        # The contrail: a swept curve from the lower left up to the jet's tail.
        Path("M22 238 C52 218 82 194 106 166", fill="none", stroke=trail, stroke_width=16, stroke_linecap="round"),
        # The jet, well over twice its sprite size, nose up and to the right.
        Group(fighters.Fighter0(), transform="translate(166 94) rotate(-50) scale(2.4) translate(-40 -28)"),
        # A thin navy rim keeps the square apart from a light desktop.
        Rect(8, 8, 240, 240, 52, fill="none", stroke=NAVY, stroke_width=6, stroke_opacity=0.85),
        Rect(14, 14, 228, 228, 47, fill="none", stroke=TEAL, stroke_width=3, stroke_opacity=0.6),
    ]
    return items, g


def Write(path):
    items, g = Items()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(Document(SIZE, SIZE, items, g))


def DefaultPath():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, "..", "..", "assets", "Icon", APP_ID + ".svg"))


if __name__ == "__main__":
    Write(sys.argv[1] if len(sys.argv) > 1 else DefaultPath())
