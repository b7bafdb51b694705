"""Panels, buttons, icons, the logo and the studio emblem.

Icons are 96 x 96 (currency icons 56 x 56). Plain icons are white glyphs with a soft navy drop shadow,
so they read on teal, red and navy buttons alike; coloured icons (currencies, items, trophy, medal,
gift, points, no-ads) carry the same dark outline as the pick-ups.
"""

import math

from svg import (OUTLINE, NAVY, TEAL, WHITE, RED, GOLD, CYAN, BLUE, PURPLE, Gradients, Poly, Path, Circle,
                 Rect, Group, Star, Arc, Num)
import fighters
import field

SHADOW = "#0B1E33"
STROKE_CAPS = dict(stroke_linecap="round", stroke_linejoin="round")


def Shadowed(glyph):
    """A white glyph over its own shadow; `glyph(color)` returns the glyph's elements in that colour."""
    return [Group(glyph(SHADOW), transform="translate(0 3.5)", opacity=0.4), Group(glyph(WHITE))]


def Line(d, c, width):
    return Path(d, fill="none", stroke=c, stroke_width=width, **STROKE_CAPS)


def Pause(c):
    return [Rect(26, 22, 16, 52, 5, fill=c), Rect(54, 22, 16, 52, 5, fill=c)]


def Play(c):
    return [Path(Poly([(34, 24), (72, 48), (34, 72)]), fill=c, stroke=c, stroke_width=10, **STROKE_CAPS)]


def Home(c):
    body = "M25 46 L48 26 L71 46 V76 A4 4 0 0 1 67 80 H57 V62 H39 V80 H29 A4 4 0 0 1 25 76 Z"
    return [Line("M13 47 L48 17 L83 47", c, 10), Path(body, fill=c)]


def Restart(c):
    cx, cy, r = 48, 50, 25
    start, end = -20, 228
    a = math.radians(end)
    ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
    tx, ty = math.cos(a + math.pi / 2), math.sin(a + math.pi / 2)   # clockwise tangent at the end
    nx, ny = math.cos(a), math.sin(a)
    head = [(ex + tx * 16, ey + ty * 16), (ex + nx * 13 - tx * 3, ey + ny * 13 - ty * 3),
            (ex - nx * 13 - tx * 3, ey - ny * 13 - ty * 3)]
    return [Line(Arc(cx, cy, r, start, end), c, 10),
            Path(Poly(head), fill=c, stroke=c, stroke_width=3, stroke_linejoin="round")]


def Speaker(c):
    return Path(Poly([(16, 38), (31, 38), (49, 22), (49, 74), (31, 58), (16, 58)]), fill=c, stroke=c,
                stroke_width=5, stroke_linejoin="round")


def SoundOn(c):
    return [Speaker(c), Line(Arc(49, 48, 14, -42, 42), c, 7), Line(Arc(49, 48, 27, -45, 45), c, 7)]


def SoundOff(c):
    return [Speaker(c), Line("M61 37 L81 59 M81 37 L61 59", c, 8)]


def Phone(c):
    return [Rect(34, 17, 28, 62, 7, fill="none", stroke=c, stroke_width=6),
            Rect(44, 67, 8, 4, 2, fill=c)]


def VibrationOn(c):
    left = "M23 32 L15 40 L23 48 L15 56 L23 64"
    right = "M73 32 L81 40 L73 48 L81 56 L73 64"
    return Phone(c) + [Line(left, c, 5), Line(right, c, 5)]


def VibrationOff(c):
    return Phone(c) + [Line("M18 20 L78 78", c, 8)]


def Hand(c):
    """A right hand, palm towards the viewer (thumb on the left)."""
    fingers = [(35, 26), (44.5, 20), (54, 22), (63, 31)]
    items = [Line(f"M{Num(x)} 56 V{Num(top)}", c, 8.5) for x, top in fingers]
    items.append(Rect(30, 44, 38, 36, 13, fill=c))
    items.append(Line("M36 66 L21 48", c, 10))
    return items


def HandRight(c):
    return Hand(c)


def HandLeft(c):
    return [Group(Hand(c), transform="translate(96 0) scale(-1 1)")]


def Close(c):
    return [Line("M27 27 L69 69 M69 27 L27 69", c, 12)]


def Check(c):
    return [Line("M20 50 L39 69 L76 29", c, 12)]


def LockBody(c):
    body = ("M31 44 H65 A7 7 0 0 1 72 51 V73 A7 7 0 0 1 65 80 H31 A7 7 0 0 1 24 73 V51 A7 7 0 0 1 31 44 Z "
            "M48 53 A5.5 5.5 0 0 1 51 63 V71 H45 V63 A5.5 5.5 0 0 1 48 53 Z")
    return Path(body, fill=c, fill_rule="evenodd")


def Lock(c):
    return [Line("M34 46 V33 A14 14 0 0 1 62 33 V46", c, 8), LockBody(c)]


def Store(c):
    """The hangar: a fighter silhouette pointing up."""
    wing = [(44, 4.5), (26, 24), (19, 24), (18, 4.5)]
    body = [(70, 0), (65, 2.2), (56, 4.2), (44, 5), (20, 5), (9, 4.4), (6, 3.6)]
    shapes = [fighters.Half(wing, 28), fighters.Half([(17, 4), (7, 13), (3.5, 13), (4.5, 4)], 28),
              fighters.Mirror(body, 28)]
    parts = [Path(d, fill=c, stroke=c, stroke_width=1.5, stroke_linejoin="round") for d in shapes]
    return [Group(parts, transform="translate(48 49) rotate(-90) scale(1.15) translate(-37 -28)")]


def Shop(c):
    bag = "M21 38 H75 L71 80 A4 4 0 0 1 67 84 H29 A4 4 0 0 1 25 80 Z"
    return [Path(bag, fill=c, stroke=c, stroke_width=4, stroke_linejoin="round"),
            Line("M36 44 V31 A12 12 0 0 1 60 31 V44", c, 7)]


def Video(c):
    return [Rect(12, 30, 50, 38, 9, fill=c),
            Path(Poly([(64, 44), (83, 32), (83, 66), (64, 54)]), fill=c, stroke=c, stroke_width=4,
                 stroke_linejoin="round")]


def Glyph(name):
    return Shadowed(globals()[name])


# Coloured icons ---------------------------------------------------------------------------------------

def Trophy():
    cup = "M28 16 H68 V34 C68 49 59 58 48 59 C37 58 28 49 28 34 Z"
    items = []
    for color, width in ((OUTLINE, 12), ("#E0A310", 6)):
        items.append(Line("M29 23 H18 C16 38 23 44 32 45 M67 23 H78 C80 38 73 44 64 45", color, width))
    items += [
        Path(cup, fill=GOLD, stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"),
        Rect(43, 56, 10, 12, 0, fill="#E0A310", stroke=OUTLINE, stroke_width=3),
        Rect(30, 66, 36, 14, 4, fill=GOLD, stroke=OUTLINE, stroke_width=3),
        Path(Star(48, 35, 10, 4.5), fill=WHITE, opacity=0.9),
        Path("M34 21 V32", fill="none", stroke=WHITE, stroke_width=3.5, stroke_linecap="round", opacity=0.6),
    ]
    return items


def Medal():
    return [
        Path(Poly([(30, 8), (44, 8), (56, 42), (42, 42)]), fill=TEAL, stroke=OUTLINE, stroke_width=3,
             stroke_linejoin="round"),
        Path(Poly([(66, 8), (52, 8), (40, 42), (54, 42)]), fill=BLUE, stroke=OUTLINE, stroke_width=3,
             stroke_linejoin="round"),
        Circle(48, 60, 25, fill=GOLD, stroke=OUTLINE, stroke_width=3),
        Circle(48, 60, 18.5, fill="none", stroke="#E0A310", stroke_width=3),
        Path(Star(48, 61, 12, 5.2), fill=WHITE),
    ]


def Gift():
    ribbon = "#FFC933"
    return [
        Rect(20, 44, 56, 38, 5, fill=TEAL, stroke=OUTLINE, stroke_width=3),
        Rect(15, 31, 66, 16, 5, fill="#36DCC8", stroke=OUTLINE, stroke_width=3),
        Rect(42, 31, 12, 51, 0, fill=ribbon, stroke=OUTLINE, stroke_width=3),
        Path("M48 31 C40 12 22 16 30 27 C33 31 40 31 48 31 Z", fill=ribbon, stroke=OUTLINE, stroke_width=3,
             stroke_linejoin="round"),
        Path("M48 31 C56 12 74 16 66 27 C63 31 56 31 48 31 Z", fill=ribbon, stroke=OUTLINE, stroke_width=3,
             stroke_linejoin="round"),
    ]


def Points():
    return [
        Circle(48, 48, 38, fill=OUTLINE),
        Circle(48, 48, 35.5, fill=WHITE),
        Circle(48, 48, 31, fill=PURPLE),
        Line("M40 68 V29 H51 A10.5 10.5 0 0 1 51 50 H40", WHITE, 8),
        Path(Star(74, 22, 9, 3.6, count=4, rotation=-90), fill=GOLD, stroke=OUTLINE, stroke_width=1.6,
             stroke_linejoin="round"),
    ]


def NoAds():
    return [
        Rect(15, 27, 66, 42, 8, fill=WHITE, stroke=OUTLINE, stroke_width=3),
        Line("M26 60 L34.5 35 L43 60 M29.5 52 H39.5", NAVY, 5.5),
        Path("M53 36 V59 H57 A11.5 11.5 0 0 0 57 36 Z", fill="none", stroke=NAVY, stroke_width=5.5,
             stroke_linejoin="round"),
        Circle(48, 48, 38, fill="none", stroke=OUTLINE, stroke_width=12),
        Line("M22 22 L74 74", OUTLINE, 12),
        Circle(48, 48, 38, fill="none", stroke=RED, stroke_width=7),
        Line("M22 22 L74 74", RED, 7),
    ]


def Diamond(size):
    s = size / 56
    def P(points):
        return Poly([(x * s, y * s) for x, y in points])
    return [
        Path(P([(16, 10), (40, 10), (51, 22), (28, 49), (5, 22)]), fill=OUTLINE, stroke=OUTLINE,
             stroke_width=4 * s, stroke_linejoin="round"),
        Path(P([(5, 22), (51, 22), (28, 49)]), fill="#4FD8E6"),
        Path(P([(16, 22), (40, 22), (28, 49)]), fill=CYAN),
        Path(P([(16, 10), (40, 10), (51, 22), (5, 22)]), fill="#C8FDFF"),
        Path(P([(22, 10), (34, 10), (40, 22), (16, 22)]), fill=WHITE),
        Path(P([(16, 10), (40, 10), (51, 22), (28, 49), (5, 22)]), fill="none", stroke=OUTLINE,
             stroke_width=2 * s, stroke_linejoin="round"),
    ]


def FlareIcon():
    g = Gradients()
    ball = g.Radial("ball", [(0, WHITE), (0.45, "#FFF2A0"), (1, "#FFA41F")], cx=0.4, cy=0.38, r=0.6)
    items = []
    for color, width in ((OUTLINE, 11), ("#FFB547", 6)):
        items.append(Line("M58 40 C40 46 26 58 18 80", color, width))
        items.append(Line("M36 26 C28 36 22 48 20 62", color, width * 0.8))
    items += [Circle(36, 26, 9, fill=ball, stroke=OUTLINE, stroke_width=3),
              Circle(60, 38, 17, fill=ball, stroke=OUTLINE, stroke_width=3),
              Circle(56, 34, 5, fill=WHITE, opacity=0.9)]
    return items, g


def EmpIcon():
    bolt = Poly([(54, 14), (30, 52), (46, 52), (40, 82), (66, 42), (50, 42)])
    return [
        Circle(48, 48, 36, fill="none", stroke=OUTLINE, stroke_width=12),
        Circle(48, 48, 36, fill="none", stroke="#5FF3FF", stroke_width=6.5),
        Path(bolt, fill=OUTLINE, stroke=OUTLINE, stroke_width=7, stroke_linejoin="round"),
        Path(bolt, fill="#FFF4A8", stroke=WHITE, stroke_width=2.5, stroke_linejoin="round"),
    ]


def ShieldIcon():
    return [*field.ShieldGlyph(48, 49, 3.2, OUTLINE, OUTLINE, 8),
            *field.ShieldGlyph(48, 49, 3.2, BLUE, WHITE, 4.5, half="#7DBDFF"),
            Path("M28 30 C28 50 32 62 40 70", fill="none", stroke=WHITE, stroke_width=4, stroke_linecap="round",
                 opacity=0.6)]


# Panels and controls ---------------------------------------------------------------------------------

def Button(w, h, face, lip, edge=OUTLINE):
    r = 30
    return [
        Rect(1.5, 9.5, w - 3, h - 11, r, fill=lip, stroke=edge, stroke_width=3),
        Rect(1.5, 1.5, w - 3, h - 13, r, fill=face, stroke=edge, stroke_width=3),
        Rect(14, 8, w - 28, (h - 13) * 0.36, 16, fill=WHITE, opacity=0.2),
    ]


def Panel():
    return [Rect(0, 0, 400, 300, 18, fill=NAVY, fill_opacity=0.9),
            Rect(2, 2, 396, 296, 16, fill="none", stroke=WHITE, stroke_width=2, stroke_opacity=0.1)]


def Checkbox(on):
    items = [Rect(4, 4, 56, 56, 13, fill=TEAL if on else NAVY, stroke=WHITE, stroke_width=4)]
    if on:
        items.append(Line("M17 33 L28 44 L48 21", WHITE, 7.5))
    return items


def JoystickBase():
    items = [Circle(120, 120, 112, fill=WHITE, fill_opacity=0.12, stroke=WHITE, stroke_width=5,
                    stroke_opacity=0.55),
             Circle(120, 120, 70, fill="none", stroke=WHITE, stroke_width=2, stroke_opacity=0.2)]
    for deg in (0, 90, 180, 270):
        a = math.radians(deg)
        cx, cy = 120 + math.cos(a) * 92, 120 + math.sin(a) * 92
        tip = (cx + math.cos(a) * 8, cy + math.sin(a) * 8)
        l = (cx + math.cos(a + 2.2) * 9, cy + math.sin(a + 2.2) * 9)
        r = (cx + math.cos(a - 2.2) * 9, cy + math.sin(a - 2.2) * 9)
        items.append(Path(Poly([tip, l, r]), fill=WHITE, opacity=0.55))
    return items


def JoystickKnob():
    g = Gradients()
    face = g.Radial("knob", [(0, WHITE), (0.75, "#EEF4FA"), (1, "#C9D8E6")], cx=0.42, cy=0.38, r=0.62)
    return [Circle(55, 57, 50, fill=SHADOW, opacity=0.25),
            Circle(55, 54, 49, fill=face, stroke=NAVY, stroke_width=3, stroke_opacity=0.35)], g


def Toast():
    return [Rect(1, 1, 478, 94, 47, fill="#0F2236", fill_opacity=0.88, stroke=TEAL, stroke_width=2,
                 stroke_opacity=0.6)]


def DragGuide():
    return [Circle(60, 60, 54, fill=WHITE, fill_opacity=0.08, stroke=WHITE, stroke_width=5, stroke_opacity=0.8,
                   stroke_dasharray="16 10"),
            Circle(60, 60, 9, fill=WHITE, opacity=0.65)]


def Logo():
    """The emblem: a jet climbing out of a contrail swoosh over a winged navy roundel."""
    g = Gradients()
    trail = g.Linear("trail", [(0, WHITE, 0), (0.45, WHITE, 0.9), (1, WHITE, 1)], x1=0, y1=0, x2=1, y2=0)
    teal = g.Linear("tealtrail", [(0, TEAL, 0), (0.5, TEAL, 0.9), (1, TEAL, 1)], x1=0, y1=0, x2=1, y2=0)
    items = []
    for sign in (-1, 1):
        wing = Poly([(260 + sign * 70, 82), (260 + sign * 238, 92), (260 + sign * 200, 112),
                     (260 + sign * 222, 116), (260 + sign * 180, 134), (260 + sign * 70, 140)])
        items.append(Path(wing, fill=NAVY, stroke=WHITE, stroke_width=5, stroke_linejoin="round"))
        items.append(Path(Poly([(260 + sign * 78, 100), (260 + sign * 196, 100), (260 + sign * 180, 112),
                                (260 + sign * 78, 112)]), fill=TEAL))
    items += [Circle(260, 110, 96, fill=WHITE), Circle(260, 110, 88, fill=NAVY),
              Circle(260, 110, 76, fill="none", stroke=TEAL, stroke_width=4)]
    items.append(Path("M44 198 C150 204 236 186 300 142 L307 153 C246 194 150 208 44 198 Z", fill=teal))
    items.append(Path("M28 180 C130 186 226 166 286 121 L297 135 C236 176 140 190 28 180 Z", fill=trail))
    jet = fighters.Fighter0()
    items.append(Group(jet, transform="translate(355 78) rotate(-38) scale(2.3) translate(-40 -28)"))
    return items, g


def CompanyIcon():
    """The studio emblem: a white paper plane on a navy tile with a teal loop."""
    return [
        Rect(10, 10, 280, 280, 64, fill=NAVY, stroke=WHITE, stroke_width=6),
        Path("M70 215 C40 150 90 80 160 86", fill="none", stroke=TEAL, stroke_width=12, stroke_linecap="round"),
        Path(Poly([(70, 150), (236, 76), (136, 170)]), fill=WHITE, stroke=OUTLINE, stroke_width=3,
             stroke_linejoin="round"),
        Path(Poly([(136, 170), (236, 76), (158, 226)]), fill="#CFE3F5", stroke=OUTLINE, stroke_width=3,
             stroke_linejoin="round"),
        Path(Poly([(136, 170), (158, 226), (124, 198)]), fill=TEAL, stroke=OUTLINE, stroke_width=3,
             stroke_linejoin="round"),
    ]


def SplashBackdrop():
    """The company splash's backdrop as a strip one unit wide, deep navy toward the bottom; stretched
    over the screen like the sky."""
    g = Gradients()
    fill = g.Linear("splash", [(0, "#1C3F63"), (1, "#0B1E33")])
    return [Rect(0, 0, 1, 320, 0, fill=fill)], g


def IntroBanner():
    """The ribbon behind the play's opening title: a navy band with teal edges and chevrons that point
    the way the jet flies."""
    items = [Rect(0, 14, 720, 142, 0, fill=NAVY, fill_opacity=0.9),
             Rect(0, 6, 720, 8, 0, fill=TEAL), Rect(0, 156, 720, 8, 0, fill=TEAL)]
    for x in (40, 84, 592, 636):
        items.append(Path(Poly([(x, 58), (x + 22, 85), (x, 112), (x + 14, 112), (x + 36, 85), (x + 14, 58)]),
                          fill=TEAL, opacity=0.75))
    return items


# Shop sections: a title ribbon with the section's emblem (the name is a label on top), a background
# card and a goods plate, each in the section's accent colour.
SECTIONS = {"FIGHTER": TEAL, "ITEM": PURPLE, "COIN": GOLD, "DIAMOND": CYAN}


def SectionEmblem(kind, g):
    """The section's emblem, drawn in a 56 x 56 box."""
    if kind == "COIN":
        return field.Coin(56, "emblem", g)
    if kind == "DIAMOND":
        return Diamond(56)
    if kind == "ITEM":
        return [Group(ShieldIcon(), transform="scale(0.5833)")]
    return [Group(Shadowed(Store), transform="scale(0.5833)")]


def SectionTitle(kind):
    g = Gradients()
    accent = SECTIONS[kind]
    ribbon = Poly([(4, 10), (356, 10), (346, 36), (356, 62), (4, 62), (14, 36)])
    items = [Path(ribbon, fill=NAVY, stroke=accent, stroke_width=4, stroke_linejoin="round"),
             Rect(22, 16, 316, 12, 6, fill=WHITE, opacity=0.08),
             Circle(44, 36, 33, fill=NAVY, stroke=accent, stroke_width=4)]
    items.append(Group(SectionEmblem(kind, g), transform="translate(21 13) scale(0.82)"))
    return items, g


def SectionBackground(kind):
    accent = SECTIONS[kind]
    return [Rect(0, 0, 680, 360, 18, fill=NAVY, fill_opacity=0.9),
            Path("M0 84 V18 A18 18 0 0 1 18 0 H662 A18 18 0 0 1 680 18 V84 Z", fill=accent, fill_opacity=0.22),
            Rect(2, 2, 676, 356, 16, fill="none", stroke=accent, stroke_width=3, stroke_opacity=0.55)]


def GoodsPlate(kind):
    accent = SECTIONS[kind]
    return [Rect(2, 8, 196, 230, 20, fill="#0A1A2B"),
            Rect(2, 2, 196, 228, 20, fill="#24496F", stroke=accent, stroke_width=4),
            Rect(14, 12, 172, 118, 14, fill=WHITE, opacity=0.07)]


PLAIN_ICONS = ["Pause", "Play", "Home", "Restart", "SoundOn", "SoundOff", "VibrationOn", "VibrationOff",
               "HandLeft", "HandRight", "Close", "Store", "Shop", "Video", "Lock", "Check"]

# Names the game's screens look sprites up by, drawn the same as the icon named beside them.
ALIASES = {"Sound": "Icon_SoundOn", "Mute": "Icon_SoundOff", "HandSetting": "Icon_HandRight",
           "HandSettingLeft": "Icon_HandLeft", "COIN": "Icon_Coin", "DIAMOND": "Icon_Diamond",
           "Flare1": "Icon_Flare", "Emp1": "Icon_Emp", "Shield1": "Icon_Shield",
           # the HUD's item buttons show their item's name
           "Flare": "Icon_Flare", "EmpUI": "Icon_Emp"}


def WriteAll(sheet):
    made = {}

    def Put(name, w, h, items, g=None):
        sheet.Write(name, w, h, items, g)
        made[name] = (w, h, items, g)

    Put("Panel", 400, 300, Panel())
    Put("Button", 280, 110, Button(280, 110, TEAL, "#12927F"))
    Put("ButtonRed", 280, 110, Button(280, 110, RED, "#A82A26"))
    Put("ButtonDark", 280, 110, Button(280, 110, NAVY, "#0A1A2B", edge="#0A1A2B"))
    Put("Circle", 64, 64, [Circle(32, 32, 32, fill=WHITE)])
    Put("Solid", 8, 8, [Rect(0, 0, 8, 8, fill=WHITE)])
    for name in PLAIN_ICONS:
        Put("Icon_" + name, 96, 96, Glyph(name))
    g = Gradients()
    Put("Icon_Coin", 56, 56, field.Coin(56, "coin", g), g)
    Put("Icon_Diamond", 56, 56, Diamond(56))
    items, g = FlareIcon()
    Put("Icon_Flare", 96, 96, items, g)
    Put("Icon_Emp", 96, 96, EmpIcon())
    Put("Icon_Shield", 96, 96, ShieldIcon())
    Put("Icon_Trophy", 96, 96, Trophy())
    Put("Icon_Achievements", 96, 96, Medal())
    Put("Icon_NoAds", 96, 96, NoAds())
    Put("Icon_Gift", 96, 96, Gift())
    Put("Icon_Points", 96, 96, Points())
    items, g = Logo()
    Put("Logo", 520, 220, items, g)
    Put("CompanyIcon", 300, 300, CompanyIcon())
    items, g = SplashBackdrop()
    Put("SplashBackdrop", 1, 320, items, g)
    Put("IntroBanner", 720, 170, IntroBanner())
    Put("Checkbox", 64, 64, Checkbox(False))
    Put("CheckboxOn", 64, 64, Checkbox(True))
    Put("JoystickBase", 240, 240, JoystickBase())
    items, g = JoystickKnob()
    Put("JoystickKnob", 110, 110, items, g)
    Put("Toast", 480, 96, Toast())
    Put("DragGuide", 120, 120, DragGuide())
    for kind in SECTIONS:
        items, g = SectionTitle(kind)
        Put(kind + "_TYPE", 360, 72, items, g)
        Put(kind + "_BACKGROUND", 680, 360, SectionBackground(kind))
        Put(kind + "_PLATE", 200, 240, GoodsPlate(kind))
    for alias, source in ALIASES.items():
        w, h, items, g = made[source]
        sheet.Write(alias, w, h, items, g)
