"""The pause form's settings gear and the game-over form's ribbon.

The gear is drawn like the other plain icons (a white glyph over its own soft navy shadow, 96 x 96), so
it sits on the round navy buttons of the pause panel beside the sound, vibration and hand icons. The
ribbon is a plain white rounded bar (radius 18, like the panels) that the forms tint: red behind the
game-over title, teal and gold behind the result and reward headings. Stretch it as nine slices.
"""

import math

from svg import Path, Num, Rect, WHITE
import ui


def GearOutline(cx, cy, outer, inner, teeth):
    """Closed path data of a gear's rim: `teeth` flat-topped teeth between the two radii."""
    points = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step
        for da, r in ((-0.30, inner), (-0.17, outer), (0.17, outer), (0.30, inner)):
            points.append((cx + r * math.cos(a + da * step * 1.6), cy + r * math.sin(a + da * step * 1.6)))
    return "M" + " L".join(f"{Num(x)} {Num(y)}" for x, y in points) + " Z"


def Gear(c):
    cx, cy, hole = 48, 48, 12
    hole_d = (f"M{Num(cx - hole)} {cy} A{hole} {hole} 0 1 0 {Num(cx + hole)} {cy} "
              f"A{hole} {hole} 0 1 0 {Num(cx - hole)} {cy} Z")
    return [Path(GearOutline(cx, cy, 40, 29, 8) + " " + hole_d, fill=c, fill_rule="evenodd",
                 stroke=c, stroke_width=2, stroke_linejoin="round")]


def Ribbon():
    return [Rect(0, 0, 400, 120, 18, fill=WHITE)]


def WriteAll(sheet):
    sheet.Write("Icon_Setting", 96, 96, ui.Shadowed(Gear))
    sheet.Write("Ribbon", 400, 120, Ribbon())
