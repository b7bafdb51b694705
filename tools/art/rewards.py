"""The reward-points forms' emblems and the toast's plate.

RbBadge (220 x 220) is the points coin of Icon_Points drawn large: a purple face with a white "P"
inside a gold rim, over a soft teal halo, with gold four-point sparkles around it. RbLinked is the
same coin with a green tick seal at the lower right, for the form of a linked account. RbToastPlate
(640 x 180) is the toast's dark pill with a teal rim and a gold glint along its top; stretch it as
nine slices with 44-unit corners.
"""

from svg import OUTLINE, TEAL, WHITE, GOLD, GREEN, PURPLE, Circle, Path, Rect, Star, Gradients
import ui

DEEP_PURPLE = "#7A3FD1"
GOLD_DARK = "#D99A12"


def Sparkle(cx, cy, r):
    return Path(Star(cx, cy, r, r * 0.38, count=4, rotation=-90), fill=GOLD, stroke=OUTLINE, stroke_width=2,
                stroke_linejoin="round")


def Coin(g):
    face = g.Radial("rbface", [(0, "#C892FF"), (0.7, PURPLE), (1, DEEP_PURPLE)], cx=0.4, cy=0.36, r=0.7)
    rim = g.Linear("rbrim", [(0, "#FFE27A"), (0.55, GOLD), (1, GOLD_DARK)])
    cx, cy = 110, 112
    return [
        Circle(cx, cy, 104, fill=TEAL, opacity=0.16),
        Circle(cx, cy, 92, fill=TEAL, opacity=0.18),
        Circle(cx, cy + 6, 80, fill=OUTLINE, opacity=0.35),
        Circle(cx, cy, 80, fill=OUTLINE),
        Circle(cx, cy, 76, fill=rim),
        Circle(cx, cy, 62, fill=OUTLINE),
        Circle(cx, cy, 59, fill=face),
        Path("M66 82 A52 52 0 0 1 150 72", fill="none", stroke=WHITE, stroke_width=6, stroke_opacity=0.35,
             stroke_linecap="round"),
        ui.Line("M95 152 V72 H118 A21 21 0 0 1 118 114 H95", OUTLINE, 24),
        ui.Line("M95 152 V72 H118 A21 21 0 0 1 118 114 H95", WHITE, 15),
        Sparkle(182, 40, 20),
        Sparkle(34, 58, 12),
        Sparkle(196, 150, 10),
    ]


def Badge(linked):
    g = Gradients()
    items = Coin(g)
    if linked:
        items += [Circle(166, 170, 34, fill=OUTLINE),
                  Circle(166, 170, 30, fill=GREEN),
                  ui.Line("M151 171 L162 182 L182 159", OUTLINE, 12),
                  ui.Line("M151 171 L162 182 L182 159", WHITE, 7)]
    return items, g


def ToastPlate():
    return [Rect(2, 6, 636, 172, 44, fill=OUTLINE, fill_opacity=0.45),
            Rect(2, 2, 636, 172, 44, fill="#0F2236", fill_opacity=0.94, stroke=TEAL, stroke_width=3),
            Rect(48, 10, 544, 5, 2.5, fill=GOLD, fill_opacity=0.85)]


def WriteAll(sheet):
    for name, linked in (("RbBadge", False), ("RbLinked", True)):
        items, g = Badge(linked)
        sheet.Write(name, 220, 220, items, g)
    sheet.Write("RbToastPlate", 640, 180, ToastPlate())
