"""The twelve player fighters, the coming-soon placeholder and the enemy fighter.

Every plane is drawn top-down in a 72 x 56 box (the enemy in 64 x 52) with its nose along +x, symmetric
about the horizontal centre line. A plane is a list of parts (wings, tails, body, fins, canopy), each a
shape given on its upper half and mirrored below.
"""

from svg import (OUTLINE, NAVY, TEAL, WHITE, RED, CHARCOAL, GOLD, Mirror, Half, Poly, Path, Ellipse,
                 Rect, Group)

W, H = 72, 56
CY = 28
STROKE = 1.4


def Part(d, fill, width=STROKE):
    return Path(d, fill=fill, stroke=OUTLINE, stroke_width=width, stroke_linejoin="round")


def Flat(d, fill, opacity=None):
    """A marking painted on a part: no outline."""
    return Path(d, fill=fill, opacity=opacity)


def Band(wing, o0, o1, cy=CY):
    """Mirrored band of a four-cornered wing (front root, front tip, rear tip, rear root) between two
    offsets from the centre line."""
    (fx0, fo0), (fx1, fo1), (rx1, ro1), (rx0, ro0) = wing

    def At(xa, oa, xb, ob, o):
        t = (o - oa) / (ob - oa)
        return xa + (xb - xa) * t

    pts = [(At(fx0, fo0, fx1, fo1, o0), o0), (At(fx0, fo0, fx1, fo1, o1), o1),
           (At(rx0, ro0, rx1, ro1, o1), o1), (At(rx0, ro0, rx1, ro1, o0), o0)]
    return Half(pts, cy)


def Canopy(cx, rx, ry, glass=NAVY, cy=CY):
    return [Ellipse(cx, cy, rx, ry, fill=glass, stroke=OUTLINE, stroke_width=1.0),
            Ellipse(cx + rx * 0.25, cy - ry * 0.35, rx * 0.45, ry * 0.3, fill=WHITE, opacity=0.7)]


def Nozzles(x, offsets, half=2.2, length=3.5, cy=CY):
    return [Rect(x - length, cy - o - half, length + 1, half * 2, 1, fill="#2A3340", stroke=OUTLINE,
                 stroke_width=1.0) for o in offsets]


def Fin(x0, x1, o, width=1.6, color=NAVY, cy=CY):
    """A vertical fin seen from above: a thin sliver along the flight direction."""
    pts = [(x1, cy - o), (x0 + 2, cy - o - width / 2), (x0, cy - o - width / 2), (x0, cy - o + width / 2),
           (x0 + 2, cy - o + width / 2)]
    return Path(Poly(pts), fill=color, stroke=OUTLINE, stroke_width=0.9, stroke_linejoin="round")


def Fighter0():
    """The starter: a classic swept-wing jet in white, teal and navy."""
    wing = [(44, 4.5), (26, 24), (19, 24), (18, 4.5)]
    body = [(70, 0), (65, 2.2), (56, 4.2), (44, 5), (20, 5), (9, 4.4), (6, 3.6)]
    return [
        *Nozzles(7, [0], half=2.8),
        Part(Half(wing, CY), TEAL),
        Flat(Band(wing, 19, 24), NAVY),
        Part(Half([(17, 4), (7, 13), (3.5, 13), (4.5, 4)], CY), TEAL),
        Part(Mirror(body, CY), WHITE),
        Flat(Poly([(44, CY - 1.2), (14, CY - 1.2), (14, CY + 1.2), (44, CY + 1.2)]), NAVY),
        Flat(Mirror([(70, 0), (66, 1.8), (63, 2.8), (63, 0)], CY), NAVY),
        Fin(5, 19, 0, 2.0),
        *Canopy(55, 6.5, 2.8),
    ]


def Fighter1():
    """Sky-blue delta: one big triangular wing, no tail planes."""
    wing = [(52, 4), (16, 24), (11, 24), (10, 4)]
    body = [(71, 0), (64, 2.4), (54, 4.4), (12, 4.4), (7, 3.6)]
    blue = "#4DA3FF"
    return [
        *Nozzles(8, [0], half=2.6),
        Part(Half(wing, CY), blue),
        Flat(Band(wing, 19, 24), NAVY),
        Flat(Half([(40, 9), (22, 17), (22, 15), (38, 9)], CY), WHITE, 0.9),
        Part(Mirror(body, CY), WHITE),
        Fin(6, 26, 0, 2.2, blue),
        *Canopy(57, 7, 2.9),
    ]


def Fighter2():
    """Lime canard-delta: delta wing aft, small canards behind the cockpit."""
    wing = [(42, 4), (15, 23), (10, 23), (10, 4)]
    lime = "#9BE15D"
    body = [(71, 0), (65, 2.2), (56, 4.2), (12, 4.6), (7, 3.8)]
    return [
        *Nozzles(8, [0], half=2.8),
        Part(Half(wing, CY), lime),
        Flat(Band(wing, 18, 23), NAVY),
        Part(Half([(54, 4), (47, 11), (44, 11), (45, 4)], CY), lime),
        Part(Mirror(body, CY), WHITE),
        Flat(Poly([(40, CY - 1), (12, CY - 1), (12, CY + 1), (40, CY + 1)]), lime),
        Fin(6, 22, 0, 2.0, NAVY),
        *Canopy(58, 6.5, 2.7),
    ]


def Fighter3():
    """Purple forward-swept wings with canards and tail planes."""
    wing = [(34, 4.5), (44, 22.5), (38.5, 24), (21, 4.5)]
    purple = "#8C6CFF"
    body = [(71, 0), (65, 2.3), (56, 4.4), (14, 4.6), (7, 3.8)]
    return [
        *Nozzles(8, [1.8, -1.8], half=1.8),
        Part(Half(wing, CY), purple),
        Flat(Band(wing, 19, 24), WHITE),
        Part(Half([(55, 4), (50, 10.5), (47, 10.5), (47, 4)], CY), purple),
        Part(Half([(16, 4), (8, 12), (4.5, 12), (5, 4)], CY), purple),
        Part(Mirror(body, CY), WHITE),
        Fin(8, 20, 3.8, 1.5, NAVY),
        Fin(8, 20, -3.8, 1.5, NAVY),
        *Canopy(59, 6.5, 2.7),
    ]


def Fighter4():
    """Pink twin-tail heavy fighter: broad wings, two engines, two fins."""
    wing = [(46, 5.5), (28, 24), (20, 24), (19, 5.5)]
    pink = "#FF7AC8"
    body = [(70, 0), (64, 2.6), (54, 5), (46, 6.5), (10, 6.5), (6, 6)]
    return [
        *Nozzles(7, [3, -3], half=2.2),
        Part(Half(wing, CY), pink),
        Flat(Band(wing, 20, 24), NAVY),
        Part(Half([(17, 6), (8, 15), (3, 15), (3.5, 6)], CY), pink),
        Part(Mirror(body, CY), WHITE),
        Flat(Mirror([(46, 6.5), (30, 6.5), (30, 4.2), (46, 4.2)], CY), pink),
        Fin(6, 20, 7.2, 1.8, NAVY),
        Fin(6, 20, -7.2, 1.8, NAVY),
        *Canopy(56, 7, 3.1),
    ]


def Fighter5():
    """Lemon needle: a long pointed nose, short straight wings and a T-tail."""
    wing = [(38, 4), (33, 21), (26, 21), (25, 4)]
    yellow = "#FFE14D"
    body = [(71, 0), (62, 1.8), (50, 3.6), (40, 4.2), (10, 4.2), (5, 3.4)]
    return [
        *Nozzles(6, [0], half=2.6),
        Part(Half(wing, CY), NAVY),
        Flat(Band(wing, 17, 21), yellow),
        Part(Mirror(body, CY), yellow),
        Flat(Mirror([(71, 0), (64, 1.4), (62, 1.8), (62, 0)], CY), NAVY),
        Fin(4, 16, 0, 2.0, NAVY),
        Part(Half([(11, 1), (5, 11), (2, 11), (3, 1)], CY), NAVY),
        *Canopy(49, 6.5, 2.6),
    ]


def Fighter6():
    """Stealth flying wing in indigo: one chevron with a sawtooth trailing edge."""
    indigo = "#4656B8"
    outline = [(69, 0), (24, 24), (19.5, 23), (27, 16.5), (19, 10.5), (25, 5), (18, 0)]
    return [
        Part(Mirror(outline, CY), indigo),
        Flat(Mirror([(69, 0), (60, 4.8), (46, 4.8), (46, 0)], CY), "#6E7FE0"),
        Flat(Half([(50, 8.5), (30, 19), (29, 17.5), (47, 8.5)], CY), TEAL),
        Flat(Half([(38, 3), (30, 3), (30, 5), (38, 5)], CY), "#2A3580"),
        *Canopy(56, 6, 2.6, glass="#1FC8B4"),
    ]


def Fighter7():
    """Ice-white swing-wing: deep-swept wings from a wide glove, twin tails."""
    ice = "#6FD6FF"
    wing = [(40, 6), (20, 24), (15, 23.5), (24, 6)]
    body = [(70, 0), (64, 2.3), (54, 4.5), (46, 8.5), (22, 8), (10, 6), (6, 5.4)]
    return [
        *Nozzles(7, [2.6, -2.6], half=2.0),
        Part(Half(wing, CY), ice),
        Flat(Band(wing, 19, 24), NAVY),
        Part(Half([(14, 5), (6, 14.5), (2, 14.5), (3, 5)], CY), ice),
        Part(Mirror(body, CY), WHITE),
        Flat(Half([(46, 8.2), (34, 8), (34, 6.5), (44, 6.6)], CY), ice),
        Fin(5, 18, 5.5, 1.7, NAVY),
        Fin(5, 18, -5.5, 1.7, NAVY),
        *Canopy(56, 6.8, 2.9),
    ]


def Fighter8():
    """Mint twin-boom: a central pod and two slim booms carrying a shared tail plane."""
    mint = "#3EE0A0"
    wing = [(44, 3), (38, 24), (31, 24), (28, 3)]
    pod = [(70, 0), (64, 2.8), (54, 5), (30, 5), (22, 3.6)]
    boom = [(53, 0), (49, 1.6), (43, 2.2), (7, 2.2), (5, 1.6)]
    items = [
        Part(Half(wing, CY), mint),
        Flat(Band(wing, 20, 24), NAVY),
        Part(Poly([(11, CY - 11), (3, CY - 11), (3, CY + 11), (11, CY + 11)]), mint),
    ]
    for side in (-1, 1):
        by = CY + side * 10.5
        items += [Part(Mirror(boom, by), WHITE),
                  Flat(Mirror([(53, 0), (49, 1.6), (47, 1.9), (47, 0)], by), NAVY),
                  Fin(3, 15, side * -10.5, 1.7, NAVY)]
    return items + [
        *Nozzles(23, [0], half=2.6),
        Part(Mirror(pod, CY), WHITE),
        Flat(Poly([(46, CY - 1.1), (30, CY - 1.1), (30, CY + 1.1), (46, CY + 1.1)]), mint),
        *Canopy(56, 6.5, 3.0),
    ]


def Fighter9():
    """Violet double delta: a slim inner strake running into a wide outer delta."""
    violet = "#D45CFF"
    outline = [(60, 4), (42, 8), (26, 24), (17, 24), (14, 10), (10, 4)]
    body = [(71, 0), (64, 2.4), (54, 4.4), (12, 4.4), (7, 3.6)]
    return [
        *Nozzles(8, [0], half=2.6),
        Part(Half(outline, CY), violet),
        Flat(Half([(26, 24), (17, 24), (16.4, 20), (30.2, 20)], CY), WHITE),
        Part(Mirror(body, CY), WHITE),
        Flat(Mirror([(71, 0), (66, 1.9), (63, 2.6), (63, 0)], CY), violet),
        Fin(6, 24, 0, 2.2, violet),
        *Canopy(57, 6.8, 2.8),
    ]


def Fighter10():
    """Dark-teal stealth fighter: a diamond wing, canted twin tails, gold edges."""
    deep = "#0E8F88"
    wing = [(46, 6), (28, 24), (22, 24), (24, 6)]
    body = [(70, 0), (62, 3), (52, 6.2), (44, 7.2), (18, 7.2), (10, 5)]
    return [
        *Nozzles(10, [2.6, -2.6], half=1.8, length=2.5),
        Part(Half(wing, CY), deep),
        Flat(Band(wing, 21, 24), GOLD),
        Part(Half([(18, 6), (10, 14), (6, 13), (9, 6)], CY), deep),
        Part(Mirror(body, CY), "#15A89F"),
        Flat(Half([(52, 6.2), (40, 7.2), (40, 5.6), (50, 5.2)], CY), "#0B6E69"),
        Fin(10, 24, 6.2, 1.6, "#0B6E69"),
        Fin(10, 24, -6.2, 1.6, "#0B6E69"),
        *Canopy(56, 7, 3.0, glass=GOLD),
    ]


def Fighter11():
    """Gold ace: a cranked arrow wing with canards, white and navy trim."""
    wing = [(50, 4.5), (30, 12), (20, 24), (15, 24), (12, 4.5)]
    body = [(71, 0), (64, 2.4), (56, 4.3), (14, 4.6), (7, 3.8)]
    return [
        *Nozzles(8, [0], half=2.8),
        Part(Half(wing, CY), GOLD),
        Flat(Half([(20, 24), (15, 24), (14.3, 19.5), (22.9, 19.5)], CY), NAVY),
        Flat(Half([(44, 6.8), (30, 12), (28, 12), (40, 6.8)], CY), WHITE),
        Part(Half([(60, 3.5), (55, 9.5), (52, 9.5), (53, 3.5)], CY), NAVY),
        Part(Mirror(body, CY), WHITE),
        Flat(Poly([(46, CY - 1.2), (14, CY - 1.2), (14, CY + 1.2), (46, CY + 1.2)]), GOLD),
        Fin(6, 22, 0, 2.2, NAVY),
        *Canopy(61, 6, 2.6),
    ]


def ComingSoon():
    """A shadowed plane with a padlock: the placeholder for planes still to come."""
    shade = "#5B6B80"
    wing = [(44, 4.5), (26, 24), (19, 24), (18, 4.5)]
    body = [(70, 0), (65, 2.2), (56, 4.2), (44, 5), (20, 5), (9, 4.4), (6, 3.6)]
    lock = Group([
        Path("M30.5 27 V23.5 A5.5 5.5 0 0 1 41.5 23.5 V27", fill="none", stroke=OUTLINE, stroke_width=5.2,
             stroke_linecap="round"),
        Path("M30.5 27 V23.5 A5.5 5.5 0 0 1 41.5 23.5 V27", fill="none", stroke=WHITE, stroke_width=2.6,
             stroke_linecap="round"),
        Rect(27, 26, 18, 14, 3, fill=WHITE, stroke=OUTLINE, stroke_width=1.6),
        Path("M36 30 a2 2 0 0 1 1.2 3.6 V36 h-2.4 V33.6 A2 2 0 0 1 36 30 Z", fill=OUTLINE),
    ])
    return [
        Part(Half(wing, CY), shade),
        Part(Half([(17, 4), (7, 13), (3.5, 13), (4.5, 4)], CY), shade),
        Part(Mirror(body, CY), "#74849A"),
        lock,
    ]


def EnemyFighter():
    """The enemy: charcoal, hard-edged, with red wing tips, intakes and a red canopy."""
    cy = 26
    wing = [(40, 5), (22, 23), (16, 23), (16, 5)]
    body = [(63, 0), (56, 2.6), (48, 5), (40, 6), (12, 6), (6, 5)]
    dark = "#262B35"
    return [
        *Nozzles(7, [2.4, -2.4], half=1.9, cy=cy),
        Path(Half(wing, cy), fill=CHARCOAL, stroke=OUTLINE, stroke_width=STROKE, stroke_linejoin="round"),
        Flat(Band(wing, 17.5, 23, cy), RED),
        Path(Half([(52, 4), (46, 10), (43, 10), (44, 4)], cy), fill=CHARCOAL, stroke=OUTLINE,
             stroke_width=STROKE, stroke_linejoin="round"),
        Path(Half([(15, 5), (6, 13.5), (2, 13.5), (3, 5)], cy), fill=CHARCOAL, stroke=OUTLINE,
             stroke_width=STROKE, stroke_linejoin="round"),
        Path(Mirror(body, cy), fill="#4A5262", stroke=OUTLINE, stroke_width=STROKE, stroke_linejoin="round"),
        Flat(Half([(40, 6), (30, 6), (30, 4.3), (40, 4.3)], cy), RED),
        Flat(Mirror([(63, 0), (58, 1.9), (56, 2.6), (56, 0)], cy), RED),
        Fin(6, 19, 5, 1.6, dark, cy=cy),
        Fin(6, 19, -5, 1.6, dark, cy=cy),
        *Canopy(50, 5.5, 2.4, glass=RED, cy=cy),
    ]


PLAYER_FIGHTERS = [Fighter0, Fighter1, Fighter2, Fighter3, Fighter4, Fighter5, Fighter6, Fighter7, Fighter8,
                   Fighter9, Fighter10, Fighter11]


def WriteAll(sheet):
    for i, make in enumerate(PLAYER_FIGHTERS):
        sheet.Write(f"Fighter{i}", W, H, make())
    sheet.Write("CommingSoon", W, H, ComingSoon())
    sheet.Write("EnemyFighter", 64, 52, EnemyFighter())
