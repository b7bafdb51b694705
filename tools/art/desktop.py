"""The desktop settings' icons on the pause form and the first start's controls hint.

Settings icons are plain 96 x 96 icons like the other switches (a white glyph over its soft navy
shadow, on the round navy buttons of the pause panel): full screen on and off, the screen shake at
full, reduced and off, and the sound and music volumes at five levels (a speaker or a note beside a
gauge of four bars, the lit ones white, the others faint).

The hint's pictures are 160 x 120, white and teal on the navy panel with the pick-ups' dark outline:
a finger dragging (a glove with a teal arc and arrow), the arrow keys, and a gamepad whose left
stick is teal. Keycaps for letters are blank (the labels print the letters); the flare and EMP rows
use the item icons.
"""

import math

from svg import OUTLINE, NAVY, TEAL, WHITE, Arc, Circle, Group, Num, Path, Poly, Rect
import hud
import ui

SHADOW = ui.SHADOW
Line = ui.Line
LEVELS = 5  # volume steps: 0, 25, 50, 75, 100 %


def Screen(c):
    return Rect(18, 24, 60, 48, 6, fill="none", stroke=c, stroke_width=6)


def FullscreenOn(c):
    """Four corners pointing out: the picture fills the screen."""
    corners = "M14 34 V18 H30 M66 18 H82 V34 M82 62 V78 H66 M30 78 H14 V62"
    return [Line(corners, c, 8), Rect(32, 34, 32, 28, 4, fill=c)]


def FullscreenOff(c):
    """A window with its title bar."""
    return [Rect(14, 20, 68, 56, 8, fill="none", stroke=c, stroke_width=6), Rect(14, 20, 68, 15, 6, fill=c),
            Rect(30, 46, 36, 18, 3, fill=c, opacity=0.55)]


def Burst(cx, cy, outer, inner, c):
    """An eight-pointed blast."""
    points = []
    for i in range(16):
        r = outer if i % 2 == 0 else inner
        a = math.pi * i / 8
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return Path(Poly(points), fill=c)


def Shake(lines):
    """A wide screen with a blast on it, and `lines` pairs of motion strokes beside it (0: crossed
    out). Landscape and with the blast, it reads apart from the vibration icon's upright phone."""
    def Glyph(c):
        items = [Rect(22, 28, 52, 40, 6, fill="none", stroke=c, stroke_width=6), Burst(48, 48, 12, 5.5, c)]
        for i in range(lines):
            x = 13 - i * 8
            items.append(Line(f"M{x} 36 L{x - 3} 48 L{x} 60", c, 5))
            items.append(Line(f"M{96 - x} 36 L{99 - x} 48 L{96 - x} 60", c, 5))
        if lines == 0:
            items.append(Line("M16 18 L80 78", c, 8))
        return items
    return Glyph


def Gauge(level, c):
    """Four bars rising to the right; `level` of them lit."""
    items = []
    for i in range(LEVELS - 1):
        h = 14 + i * 10
        items.append(Rect(56 + i * 8.5, 74 - h, 6, h, 2, fill=c, opacity=1.0 if i < level else 0.3))
    return items


def Speaker(c):
    return Path(Poly([(10, 38), (22, 38), (38, 24), (38, 72), (22, 58), (10, 58)]), fill=c, stroke=c,
                stroke_width=5, stroke_linejoin="round")


def Note(c):
    return [Circle(21, 66, 9, fill=c), Circle(43, 60, 9, fill=c), Line("M29 66 V28 L51 22 V60", c, 6)]


def SoundLevel(level):
    def Glyph(c):
        return [Speaker(c)] + Gauge(level, c) + ([Line("M12 22 L48 76", c, 7)] if level == 0 else [])
    return Glyph


def MusicLevel(level):
    def Glyph(c):
        return Note(c) + Gauge(level, c) + ([Line("M10 22 L50 78", c, 7)] if level == 0 else [])
    return Glyph


def Key(x, y, w, h, fill=WHITE):
    return Rect(x, y, w, h, 7, fill=fill, stroke=OUTLINE, stroke_width=3)


def Arrow(cx, cy, angle):
    """A small arrow head pointing along `angle` (0 right, 90 up on screen)."""
    return Group([Path(Poly([(8, 0), (-5, -7), (-5, 7)]), fill=NAVY)],
                 transform=f"translate({cx} {cy}) rotate({-angle})")


def HintKeys():
    """The arrow keys: one up, three below."""
    s, gap = 40, 6
    x0 = 80 - (3 * s + 2 * gap) / 2
    items = [Key(80 - s / 2, 14, s, s), Arrow(80, 14 + s / 2, 90)]
    for i, angle in enumerate((180, 270, 0)):
        x = x0 + i * (s + gap)
        items += [Key(x, 14 + s + gap, s, s), Arrow(x + s / 2, 14 + s + gap + s / 2, angle)]
    return items


def Keycap(w):
    """A blank key for a label to print its letters on."""
    return [Rect(3, 3, w - 6, 58, 10, fill=WHITE, stroke=OUTLINE, stroke_width=3),
            Rect(9, 49, w - 18, 6, 3, fill=NAVY, opacity=0.15)]


def HintDrag():
    """A finger pressing, and the path it drags along: a dashed teal arc ending in an arrow head."""
    cx, cy, r, a0, a1 = 92, 118, 58, 212, 328
    arc = Path(Arc(cx, cy, r, a0, a1), fill="none", stroke=TEAL, stroke_width=8, stroke_linecap="round",
               stroke_dasharray="3 13")
    end = math.radians(a1)
    ex, ey = cx + r * math.cos(end), cy + r * math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)  # along the arc, clockwise on screen
    head = Path(Poly([(ex + 13 * tx, ey + 13 * ty), (ex - 9 * ty, ey + 9 * tx), (ex + 9 * ty, ey - 9 * tx)]),
                fill=TEAL, stroke=TEAL, stroke_width=3, stroke_linejoin="round")
    sx, sy = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    glove = Group(hud.Finger(), transform=f"translate({Num(sx)} {Num(sy + 4)}) scale(0.6) translate(-44 -118)")
    press = Circle(sx, sy + 4, 11, fill="none", stroke=WHITE, stroke_width=3, opacity=0.8)
    return [arc, head, press, glove]


def HintGamepad():
    """A gamepad from the front; its left stick is teal."""
    body = ("M40 30 H120 C140 30 152 48 156 76 C160 100 150 112 138 108 C128 104 120 90 108 86 H52 "
            "C40 90 32 104 22 108 C10 112 0 100 4 76 C8 48 20 30 40 30 Z")
    return [
        Path(body, fill=WHITE, stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round"),
        Circle(52, 62, 17, fill=TEAL, stroke=OUTLINE, stroke_width=3),
        Circle(52, 62, 8, fill="#12927F"),
        Rect(93, 72, 8, 22, 2, fill=NAVY, opacity=0.45), Rect(86, 79, 22, 8, 2, fill=NAVY, opacity=0.45),
        Circle(118, 52, 6, fill=NAVY, opacity=0.45), Circle(130, 62, 6, fill=NAVY, opacity=0.45),
        Circle(106, 62, 6, fill=NAVY, opacity=0.45), Circle(118, 72, 6, fill=NAVY, opacity=0.45),
        Path("M22 62 L12 62 M52 32 L52 24 M82 62 L88 62 M52 92 L52 98", fill="none", stroke=TEAL,
             stroke_width=4, stroke_linecap="round"),
    ]


def WriteAll(sheet):
    sheet.Write("Icon_FullscreenOn", 96, 96, ui.Shadowed(FullscreenOn))
    sheet.Write("Icon_FullscreenOff", 96, 96, ui.Shadowed(FullscreenOff))
    for name, lines in (("Full", 2), ("Reduced", 1), ("Off", 0)):
        sheet.Write("Icon_Shake" + name, 96, 96, ui.Shadowed(Shake(lines)))
    for level in range(LEVELS):
        sheet.Write(f"Icon_SoundLevel{level}", 96, 96, ui.Shadowed(SoundLevel(level)))
        sheet.Write(f"Icon_MusicLevel{level}", 96, 96, ui.Shadowed(MusicLevel(level)))
    sheet.Write("Hint_Drag", 160, 120, HintDrag())
    sheet.Write("Hint_Keys", 160, 120, HintKeys())
    sheet.Write("Hint_Gamepad", 160, 120, HintGamepad())
    sheet.Write("Keycap", 64, 64, Keycap(64))
    sheet.Write("KeycapWide", 160, 64, Keycap(160))
