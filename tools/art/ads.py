"""The local ad stand-in's house-ad art: the "AD" badge and a small game-like picture of a rival
fighter chased by a missile over the clouds (the ad's text is drawn by labels over them)."""

from svg import OUTLINE, WHITE, RED, GOLD, NAVY, Gradients, Rect, Group, Circle, Ellipse, Path
import fighters
import field


def Badge():
    """A gold tag for the "AD" label, 64 x 36."""
    return [Rect(1.5, 1.5, 61, 33, 9, fill=GOLD, stroke=OUTLINE, stroke_width=3)]


def Cloud(cx, cy, s, opacity):
    return Group([Ellipse(cx, cy, 34 * s, 14 * s, fill=WHITE), Ellipse(cx - 18 * s, cy + 4 * s, 20 * s, 10 * s, fill=WHITE),
                  Ellipse(cx + 20 * s, cy + 3 * s, 22 * s, 11 * s, fill=WHITE), Ellipse(cx + 4 * s, cy - 9 * s, 18 * s, 12 * s, fill=WHITE)],
                 opacity=opacity)


def Picture():
    """320 x 180: a sunset sky, clouds, a red-tailed rival jet climbing, a missile on its trail."""
    g = Gradients()
    sky = g.Linear("adsky", [(0, "#3E7FD9"), (0.65, "#8FC9F2"), (1, "#FFD89A")])
    sun = g.Radial("adsun", [(0, "#FFF6C8"), (0.6, "#FFD45A"), (1, "#FFB03A", 0)])
    smoke = g.Linear("adsmoke", [(0, WHITE, 0), (1, WHITE, 0.85)], x1=0, y1=0, x2=1, y2=0)
    items = [
        Rect(0, 0, 320, 180, 14, fill=sky),
        Circle(262, 52, 40, fill=sun),
        Cloud(70, 140, 1.3, 0.9), Cloud(250, 150, 1.1, 0.85), Cloud(170, 60, 0.7, 0.6),
        Path("M40 150 C90 135 120 120 150 104", fill="none", stroke=smoke, stroke_width=7, stroke_linecap="round"),
        Group(field.MissileC(), transform="translate(120 118) rotate(-28) scale(1.4)"),
        Group(fighters.EnemyFighter(), transform="translate(178 112) rotate(-32) scale(1.9)"),
        Rect(1.5, 1.5, 317, 177, 13, fill="none", stroke=NAVY, stroke_width=3),
    ]
    return items, g


def WriteAll(sheet):
    sheet.Write("Ads_Badge", 64, 36, Badge())
    items, g = Picture()
    sheet.Write("Ads_Picture", 320, 180, items, g)
