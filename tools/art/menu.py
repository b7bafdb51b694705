"""The main menu's pieces: round buttons, the big start button, the best-score plate, the glow the
selected fighter stands on, a sparkle beside the title, and the pill of a coin or diamond counter with
its "+" (the settings gear is the pause form's Icon_Setting).

Round buttons are 120 x 128: a 112-unit face over a lip, like the wide buttons, so an icon centred 4
units above the sprite's centre sits on the face.
"""

from svg import OUTLINE, NAVY, TEAL, WHITE, GOLD, GREEN, Gradients, Path, Circle, Rect, Star


def Round(face, lip, edge=OUTLINE):
    return [
        Circle(60, 68, 56, fill=lip, stroke=edge, stroke_width=3),
        Circle(60, 60, 56, fill=face, stroke=edge, stroke_width=3),
        Path("M22 50 A40 40 0 0 1 98 50 A44 30 0 0 0 22 50 Z", fill=WHITE, opacity=0.22),
    ]


def StartButton():
    w, h, r = 400, 140, 46
    g = Gradients()
    face = g.Linear("startface", [(0, "#3FE0CB"), (1, TEAL)])
    return [
        Rect(2, 12, w - 4, h - 14, r, fill="#12927F", stroke=OUTLINE, stroke_width=4),
        Rect(2, 2, w - 4, h - 16, r, fill=face, stroke=OUTLINE, stroke_width=4),
        Rect(22, 10, w - 44, (h - 16) * 0.34, 20, fill=WHITE, opacity=0.25),
    ], g


def ScorePlate():
    w, h = 440, 132
    return [
        Rect(2, 8, w - 4, h - 10, 34, fill="#0A1A2B", fill_opacity=0.6),
        Rect(2, 2, w - 4, h - 10, 34, fill=NAVY, fill_opacity=0.9, stroke=GOLD, stroke_width=4),
        Rect(16, 10, w - 32, 30, 15, fill=WHITE, opacity=0.08),
    ]


def Halo():
    """A soft glow with a dashed ring: the stand of the fighter shown in the menu."""
    g = Gradients()
    glow = g.Radial("halo", [(0, WHITE, 0.75), (0.45, WHITE, 0.35), (1, WHITE, 0)])
    return [
        Circle(180, 180, 178, fill=glow),
        Circle(180, 180, 150, fill="none", stroke=WHITE, stroke_width=5, stroke_opacity=0.7,
               stroke_dasharray="22 16"),
        Circle(180, 180, 126, fill="none", stroke=TEAL, stroke_width=4, stroke_opacity=0.55),
    ], g


def Counter():
    """A dark pill for a balance: the currency icon sits over its left end, the "+" over its right."""
    w, h = 212, 64
    return [
        Rect(2, 6, w - 4, h - 8, (h - 8) / 2, fill="#0A1A2B", fill_opacity=0.55),
        Rect(2, 2, w - 4, h - 8, (h - 8) / 2, fill=NAVY, fill_opacity=0.92, stroke=OUTLINE, stroke_width=3),
        Rect(20, 8, w - 40, 14, 7, fill=WHITE, opacity=0.1),
    ]


def Plus():
    """The green "+" of a counter: more coins or diamonds in the shop."""
    return [
        Circle(20, 21, 18, fill="#2E9E4A", stroke=OUTLINE, stroke_width=2.5),
        Circle(20, 19, 17, fill=GREEN, stroke=OUTLINE, stroke_width=2.5),
        Rect(17, 9, 6, 20, 2, fill=WHITE),
        Rect(10, 16, 20, 6, 2, fill=WHITE),
    ]


def WriteAll(sheet):
    sheet.Write("MenuCounter", 212, 64, Counter())
    sheet.Write("MenuPlus", 40, 40, Plus())
    sheet.Write("MenuRound", 120, 128, Round(TEAL, "#12927F"))
    sheet.Write("MenuRoundDark", 120, 128, Round("#24496F", "#0A1A2B"))
    items, g = StartButton()
    sheet.Write("MenuStart", 400, 140, items, g)
    sheet.Write("MenuPlate", 440, 132, ScorePlate())
    items, g = Halo()
    sheet.Write("MenuHalo", 360, 360, items, g)
    sheet.Write("MenuSparkle", 40, 40, [Path(Star(20, 20, 19, 6, count=4), fill=GOLD, stroke=OUTLINE, stroke_width=2,
                                             stroke_linejoin="round")])
