"""Threats, field pick-ups, effects, the sky and the cloud tiles."""

import json
import math
import os
import random

from svg import (OUTLINE, WHITE, RED, ORANGE, BLUE, GREEN, PURPLE, GOLD, Gradients, Mirror, Half,
                 Poly, Path, Circle, Circles, Ellipse, Rect, Star, Arc, Num, Group)

MISSILE_W, MISSILE_H = 44, 14
FIN = "#232833"


def Flame(x, cy, length, half):
    """A short exhaust flame behind a missile, pointing along -x."""
    return [Path(Mirror([(x, half), (x - length * 0.5, half * 0.9), (x - length, 0)], cy), fill="#FFB020"),
            Path(Mirror([(x, half * 0.55), (x - length * 0.6, 0)], cy), fill="#FFF4C2")]


def MissileC():
    """Guided missile: red body, white nose, dark tail fins and small canards."""
    cy = 7
    body = [(34, 3), (8, 3), (5, 2.6)]
    nose = [(43, 0), (41, 1.5), (37.5, 2.7), (34, 3), (34, 0)]
    line = dict(stroke=OUTLINE, stroke_width=1.2, stroke_linejoin="round")
    return [
        *Flame(5, cy, 5, 2.2),
        Path(Half([(14, 2.5), (9, 6), (5, 6), (6, 2.5)], cy), fill=FIN, **line),
        Path(Half([(30, 2.5), (27.5, 5), (25.5, 5), (26, 2.5)], cy), fill=FIN, **line),
        Path(Mirror(body + [(5, 0)], cy), fill=RED, **line),
        Path(Mirror(nose, cy), fill=WHITE, **line),
        Rect(16, cy - 3, 2.2, 6, 0, fill=WHITE, opacity=0.85),
        Ellipse(22, cy - 1.3, 9, 0.8, fill=WHITE, opacity=0.35),
    ]


def MissileD():
    """Straight missile: orange body with dark bands and a blunt dark nose, big square fins."""
    cy = 7
    line = dict(stroke=OUTLINE, stroke_width=1.2, stroke_linejoin="round")
    return [
        *Flame(5, cy, 5, 2.4),
        Path(Half([(15, 3), (12, 6.3), (5, 6.3), (5, 3)], cy), fill=FIN, **line),
        Path(Mirror([(37, 3.2), (6, 3.2), (5, 2.8), (5, 0)], cy), fill=ORANGE, **line),
        Path(Mirror([(43, 0), (42, 1.8), (39.5, 3), (37, 3.2), (37, 0)], cy), fill="#2B2F3A", **line),
        Rect(19, cy - 3.2, 2, 6.4, 0, fill="#2B2F3A"),
        Rect(30, cy - 3.2, 2, 6.4, 0, fill="#2B2F3A"),
        Ellipse(24, cy - 1.4, 10, 0.8, fill=WHITE, opacity=0.35),
    ]


def Warning():
    """Edge marker: a red arrow with a white rim and a thin dark edge, pointing up."""
    d = Poly([(20, 4), (36, 22), (27, 22), (27, 39), (13, 39), (13, 22), (4, 22)])
    return [
        Path(d, fill=OUTLINE, stroke=OUTLINE, stroke_width=7, stroke_linejoin="round"),
        Path(d, fill=RED, stroke=WHITE, stroke_width=3.6, stroke_linejoin="round"),
        Path(Poly([(20, 9), (29, 19), (20, 16), (11, 19)]), fill=WHITE, opacity=0.35),
    ]


def ItemMarker():
    """Edge marker of a coin off screen: the arrow of Warning in gold, a small coin in its shaft."""
    d = Poly([(20, 4), (36, 22), (27, 22), (27, 39), (13, 39), (13, 22), (4, 22)])
    g = Gradients()
    return [
        Path(d, fill=OUTLINE, stroke=OUTLINE, stroke_width=7, stroke_linejoin="round"),
        Path(d, fill=GOLD, stroke=WHITE, stroke_width=3.6, stroke_linejoin="round"),
        Circle(20, 28, 6.2, fill="#E0A310", stroke=OUTLINE, stroke_width=1.2),
        Path(Star(20, 28.4, 4, 1.8), fill="#FFF1B8"),
    ], g


def Launcher():
    """A small corner launcher pod: a dark box with four red-ringed tubes, top-down, facing +x."""
    items = [Rect(4, 6, 40, 36, 6, fill="#3B4250", stroke=OUTLINE, stroke_width=1.6),
             Rect(8, 10, 32, 28, 4, fill="#4A5262")]
    for cx, cy in [(17, 17), (31, 17), (17, 31), (31, 31)]:
        items += [Circle(cx, cy, 5.5, fill=RED, stroke=OUTLINE, stroke_width=1.2), Circle(cx, cy, 3, fill="#1A1D24")]
    items.append(Rect(40, 14, 5, 20, 2, fill=RED, stroke=OUTLINE, stroke_width=1.2))
    return items


def Token(g, gid, color, light, dark):
    """Round pick-up base: dark edge, white rim, a shaded colour disc and a top highlight."""
    fill = g.Radial(gid, [(0, light), (0.7, color), (1, dark)], cx=0.42, cy=0.36, r=0.62)
    return [Circle(28, 28, 26.5, fill=OUTLINE),
            Circle(28, 28, 24.8, fill=WHITE),
            Circle(28, 28, 21.4, fill=fill),
            Path(Arc(28, 28, 17, 200, 290), fill="none", stroke=WHITE, stroke_width=3.2, stroke_linecap="round",
                 opacity=0.55)]


def ShieldGlyph(cx, cy, s, fill, edge=OUTLINE, width=2.0, half=None):
    """A heraldic shield; `half` paints its right half in a second tone."""
    def P(x, y):
        return f"{Num(cx + x * s)} {Num(cy + y * s)}"
    d = f"M{P(0, -11)} L{P(10, -7)} C{P(10, 3)} {P(6, 9)} {P(0, 12)} C{P(-6, 9)} {P(-10, 3)} {P(-10, -7)} Z"
    items = [Path(d, fill=fill, stroke=edge, stroke_width=width, stroke_linejoin="round")]
    if half is not None:
        inset = width * 0.5 / s
        right = (f"M{P(0, -11 + inset * 1.6)} L{P(10 - inset, -7 + inset * 0.6)} C{P(10 - inset, 3)} "
                 f"{P(6 - inset, 8.6 - inset)} {P(0, 12 - inset * 1.6)} Z")
        items.append(Path(right, fill=half))
    return items


def ItemShield():
    g = Gradients()
    items = Token(g, "shield", BLUE, "#BFE1FF", "#2A78D6")
    items += ShieldGlyph(28, 29, 1.15, WHITE, half="#BFE1FF")
    return items, g


def Chevrons(cx, cy, s, fill):
    out = []
    for dy in (-6, 5):
        y = cy + dy * s
        d = Poly([(cx, y - 7 * s), (cx + 11 * s, y + 3 * s), (cx + 6 * s, y + 6 * s), (cx, y + 0.5 * s),
                  (cx - 6 * s, y + 6 * s), (cx - 11 * s, y + 3 * s)])
        out.append(Path(d, fill=fill, stroke=OUTLINE, stroke_width=2.0, stroke_linejoin="round"))
    return out


def ItemSpeedUp():
    g = Gradients()
    items = Token(g, "speed", GREEN, "#C4F5CF", "#23A43C")
    items += Chevrons(28, 29, 1.05, WHITE)
    return items, g


def ItemFever():
    """Fever pick-up: a purple star with a white rim over a soft purple glow."""
    g = Gradients()
    glow = g.Radial("glow", [(0, "#E6CCFF", 0.9), (0.55, PURPLE, 0.45), (1, PURPLE, 0)])
    fill = g.Radial("star", [(0, "#E9D2FF"), (0.6, PURPLE), (1, "#7E3FD6")], cx=0.45, cy=0.4, r=0.6)
    star = Star(28, 29.5, 24, 11, rotation=-90)
    return [
        Circle(28, 28, 28, fill=glow),
        Path(star, fill=OUTLINE, stroke=OUTLINE, stroke_width=5.5, stroke_linejoin="round"),
        Path(star, fill=fill, stroke=WHITE, stroke_width=2.6, stroke_linejoin="round"),
        Path(Star(28, 29.5, 10, 4.6, rotation=-90), fill=WHITE, opacity=0.55),
    ], g


def Coin(size, gid, g):
    """A gold coin with a rim and an embossed star, centred in a square of the given size."""
    s = size / 56
    c = size / 2
    face = g.Radial(gid, [(0, "#FFF1B8"), (0.6, GOLD), (1, "#E0A310")], cx=0.4, cy=0.35, r=0.65)
    return [
        Circle(c, c, 26 * s, fill=OUTLINE),
        Circle(c, c, 24.4 * s, fill="#D9940B"),
        Circle(c, c, 21.5 * s, fill=face),
        Circle(c, c, 16.5 * s, fill="none", stroke="#E0A310", stroke_width=2.2 * s),
        Path(Star(c, c + 0.8 * s, 11 * s, 4.8 * s), fill="#F0B21C", stroke="#C98708", stroke_width=1.3 * s,
             stroke_linejoin="round"),
        Path(Arc(c, c, 19 * s, 205, 265), fill="none", stroke=WHITE, stroke_width=2.6 * s, stroke_linecap="round",
             opacity=0.8),
    ]


def ItemCoin():
    g = Gradients()
    return Coin(56, "coin", g), g


def ShieldBubble():
    g = Gradients()
    inside = g.Radial("bubble", [(0, BLUE, 0.0), (0.7, BLUE, 0.12), (0.93, "#7FC0FF", 0.4), (1, "#BFE1FF", 0.65)])
    return [
        Circle(55, 55, 51, fill=inside),
        Circle(55, 55, 51, fill="none", stroke="#CFE8FF", stroke_width=2.6, opacity=0.95),
        Path(Arc(55, 55, 43, 200, 250), fill="none", stroke=WHITE, stroke_width=4.5, stroke_linecap="round",
             opacity=0.85),
        Path(Arc(55, 55, 43, 262, 272), fill="none", stroke=WHITE, stroke_width=4.5, stroke_linecap="round",
             opacity=0.85),
        Path(Arc(55, 55, 45, 20, 70), fill="none", stroke=WHITE, stroke_width=2.2, stroke_linecap="round",
             opacity=0.45),
    ], g


def SoftBall(size, gid, stops):
    g = Gradients()
    c = size / 2
    return [Circle(c, c, c, fill=g.Radial(gid, stops))], g


def SmokeTrail():
    """The smoke across a missile's trail, edge to edge: the renderer stretches it along the ribbon, so
    the trail is thick in the middle and melts into the sky at its sides."""
    g = Gradients()
    # The smoke's own grey is in the texture, so the trail draws it with no tint but its fading alpha.
    across = g.Linear("trail", [(0, "#8F99AA", 0), (0.16, "#9DA6B7", 0.22), (0.32, "#A4ADBD", 0.62), (0.5, "#B5BDCC", 0.95),
                                (0.68, "#A4ADBD", 0.62), (0.84, "#9DA6B7", 0.22), (1, "#8F99AA", 0)])
    return [Rect(0, 0, 4, 64, 0, fill=across)], g


def ParticleSpark():
    g = Gradients()
    glow = g.Radial("spark", [(0, WHITE, 1), (0.35, "#FFF2A8", 0.9), (1, "#FFB020", 0)])
    return [Ellipse(16, 4, 16, 4, fill=glow), Ellipse(17, 4, 9, 1.4, fill=WHITE)], g


def RoundSpark():
    """A spark seen head-on: a white-hot core in a soft round glow with a faint four-point glint, white
    so that each effect tints it its own colour (the EMP's sparks burn cyan)."""
    g = Gradients()
    glow = g.Radial("roundspark", [(0, WHITE, 1), (0.18, WHITE, 0.95), (0.45, WHITE, 0.4), (1, WHITE, 0)])
    glint = Star(16, 16, 15, 2.2, count=4, rotation=-90)
    return [Circle(16, 16, 16, fill=glow), Path(glint, fill=WHITE, opacity=0.35), Circle(16, 16, 3.2, fill=WHITE)], g


def Flash():
    g = Gradients()
    glow = g.Radial("flash", [(0, WHITE, 1), (0.3, "#FFF6C8", 0.95), (0.6, "#FFC15A", 0.45), (1, "#FF8A3D", 0)])
    burst = Star(48, 48, 46, 16, count=8, rotation=-90)
    return [Circle(48, 48, 48, fill=glow),
            Path(burst, fill=WHITE, opacity=0.55),
            Circle(48, 48, 14, fill=WHITE)], g


def SonicBoom():
    return [Circle(64, 64, 58, fill="none", stroke=WHITE, stroke_width=6, opacity=0.95),
            Circle(64, 64, 51.5, fill="none", stroke=WHITE, stroke_width=3, opacity=0.45),
            Circle(64, 64, 62.5, fill="none", stroke=WHITE, stroke_width=2, opacity=0.35)]


def FeverTrail():
    g = Gradients()
    glow = g.Radial("trail", [(0, WHITE, 1), (0.3, "#EBD6FF", 0.95), (0.65, PURPLE, 0.7), (1, PURPLE, 0)])
    return [Circle(16, 16, 16, fill=glow)], g


def FlareBall():
    g = Gradients()
    glow = g.Radial("flare", [(0, WHITE, 1), (0.3, "#FFF6C0", 1), (0.6, "#FFC93D", 0.6), (1, "#FF9A1F", 0)])
    return [Circle(20, 20, 20, fill=glow), Circle(20, 20, 6, fill=WHITE)], g


def EmpWave():
    g = Gradients()
    inside = g.Radial("emp", [(0, "#5FF3FF", 0), (0.75, "#5FF3FF", 0.08), (0.95, "#5FF3FF", 0.3), (1, "#5FF3FF", 0)])
    return [Circle(128, 128, 124, fill=inside),
            Circle(128, 128, 119, fill="none", stroke="#5FF3FF", stroke_width=8, opacity=0.9),
            Circle(128, 128, 119, fill="none", stroke=WHITE, stroke_width=2.5, opacity=0.9),
            Circle(128, 128, 106, fill="none", stroke="#5FF3FF", stroke_width=2.5, opacity=0.5)], g


SKY_HEIGHT = 320  # texel rows of the sky strip; the widget stretches it over the whole screen


def Sky():
    """The sky as a strip one unit wide: the renderer fills each row of the stretched strip with one
    colour, so the sky costs one opaque write per pixel."""
    g = Gradients()
    fill = g.Linear("sky", [(0, "#5AB4EE"), (1, "#BFE6FB")])
    return [Rect(0, 0, 1, SKY_HEIGHT, 0, fill=fill)], g


SHADE = "#D5E3F0"  # the soft grey-blue underside of the clouds


def CloudGroup(rng, cx, cy, width):
    """One puffy cloud seen from above: shaded lobes under white ones, a few bright tops. Its SVG items
    (one path a colour) and every circle as (cx, cy, r)."""
    lobes = []
    n = rng.randint(6, 9)
    for i in range(n):
        a = 2 * math.pi * i / n + rng.uniform(-0.3, 0.3)
        d = rng.uniform(0.15, 0.32)
        x = cx + math.cos(a) * width * d
        y = cy + math.sin(a) * width * d * 0.55
        lobes.append((x, y, width * rng.uniform(0.17, 0.26)))
    lobes.append((cx, cy, width * 0.27))
    shade = [(x, y + r * 0.22, r * 1.02) for x, y, r in lobes]
    white = [(x, y - r * 0.05, r * 0.93) for x, y, r in lobes]
    tops = [(x - r * 0.15, y - r * 0.25, r * 0.45) for x, y, r in lobes[::3]]
    items = [Circles(shade, fill=SHADE), Circles(white, fill=WHITE), Circles(tops, fill="#F7FBFF")]
    return items, shade + white + tops


def CloudTile(seed, w, h, count, size_range, margin):
    """A tile of scattered clouds, kept off the edges so neighbouring tiles never cut a cloud: a list
    of (items, box) per cloud, box = (x0, y0, x1, y1) around its circles in tile coordinates."""
    rng = random.Random(seed)
    placed = []
    clouds = []
    tries = 0
    while len(placed) < count and tries < 500:
        tries += 1
        width = rng.uniform(*size_range)
        x = rng.uniform(margin + width * 0.6, w - margin - width * 0.6)
        y = rng.uniform(margin + width * 0.4, h - margin - width * 0.4)
        if any(math.hypot(x - px, (y - py) * 1.4) < (width + pw) * 0.62 for px, py, pw in placed):
            continue
        placed.append((x, y, width))
        items, circles = CloudGroup(rng, x, y, width)
        clouds.append((items, CircleBox(circles)))
    return clouds


def CircleBox(circles, pad=2):
    """The whole-unit box around circles (cx, cy, r), with room for the soft edge."""
    circles = [tuple(float(Num(v)) for v in c) for c in circles]  # as the file writes them
    xs = [v for cx, _, r in circles for v in (cx - r, cx + r)]
    ys = [v for _, cy, r in circles for v in (cy - r, cy + r)]
    return (math.floor(min(xs)) - pad, math.floor(min(ys)) - pad, math.ceil(max(xs)) + pad, math.ceil(max(ys)) + pad)


def WriteCloudTile(sheet, name, w, h, clouds, alpha, depth, scale):
    """Each cloud of a tile as its own sprite, cut to the cloud, and the tile's template placing them:
    the layer then draws only the clouds, never the clear sky between them."""
    children = []
    for i, (items, (x0, y0, x1, y1)) in enumerate(clouds):
        sprite = f"{name}_{i}"
        sheet.Write(sprite, x1 - x0, y1 - y0, [Group(items, transform=f"translate({-x0} {-y0})")])
        # The template's position is the sprite's centre from the tile's centre, y up.
        at = [(x0 + x1) / 2 - w / 2, h / 2 - (y0 + y1) / 2, 0]
        children.append({"name": f"Cloud{i}", "position": at,
                         "components": [{"type": "SpriteWidget", "sprite": sprite, "color": [1, 1, 1, alpha],
                                         "depth": depth}]})
    template = {"name": name}
    if scale != 1:
        template["scale"] = [scale, scale, 1]
    template["children"] = children
    folder = os.path.join(sheet.folder, "..", "Prefab", "GameObject", "Background")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
        f.write(TemplateText(template) + "\n")


def TemplateText(template):
    """The template as JSON with one child to a line, as the hand-written templates are laid out."""
    head = {k: v for k, v in template.items() if k != "children"}
    text = json.dumps(head)[:-1] + ', "children": [\n'
    text += ",\n".join("    " + json.dumps(c) for c in template["children"])
    return text + "\n  ]\n}"


def WriteAll(sheet):
    sheet.Write("missile_C", MISSILE_W, MISSILE_H, MissileC())
    sheet.Write("missile_D", MISSILE_W, MISSILE_H, MissileD())
    sheet.Write("Warning", 40, 44, Warning())
    sheet.Write("Launcher", 48, 48, Launcher())
    # The pick-ups, also under the names of their kinds, which the field items show them by.
    for names, make in [(("Item_Shield", "Shield"), ItemShield), (("Item_SpeedUp", "SpeedUp"), ItemSpeedUp),
                        (("Item_Fever", "FeverItem"), ItemFever), (("Item_Coin", "Coin"), ItemCoin)]:
        for name in names:
            items, g = make()
            sheet.Write(name, 56, 56, items, g)
    items, g = ItemMarker()
    sheet.Write("Item", 40, 44, items, g)
    effects = [
        ("ShieldBubble", 110, 110, ShieldBubble()),
        ("Particle_Soft", 32, 32, SoftBall(32, "soft", [(0, WHITE, 1), (0.45, WHITE, 0.6), (1, WHITE, 0)])),
        ("Particle_Smoke", 32, 32, SoftBall(32, "smoke", [(0, "#C3CBD4", 0.95), (0.55, "#B0BAC5", 0.6),
                                                         (1, "#9AA5B1", 0)])),
        ("Particle_SmokeTrail", 4, 64, SmokeTrail()),
        ("Particle_Spark", 32, 8, ParticleSpark()),
        ("Particle_RoundSpark", 32, 32, RoundSpark()),
        ("Flash", 96, 96, Flash()),
        ("FeverTrail", 32, 32, FeverTrail()),
        ("FlareBall", 40, 40, FlareBall()),
        ("EmpWave", 256, 256, EmpWave()),
        ("Sky", 1, SKY_HEIGHT, Sky()),
    ]
    for name, w, h, (items, g) in effects:
        sheet.Write(name, w, h, items, g)
    sheet.Write("SonicBoom", 128, 128, SonicBoom())
    # The rear layer: one tile per 1200 x 1440 cell at scale 1, the clouds at 62 % under the play.
    WriteCloudTile(sheet, "Cloud1", 1200, 1440, CloudTile(11, 1200, 1440, 3, (300, 460), 30), 0.62, -50, 1)
    WriteCloudTile(sheet, "Cloud2", 1200, 1440, CloudTile(23, 1200, 1440, 4, (220, 380), 30), 0.62, -50, 1)
    # The front layer over the play: drawn at scale 4 to cover a 6000 x 6000 cell, faint.
    WriteCloudTile(sheet, "Cloud3", 1500, 1500, CloudTile(37, 1500, 1500, 3, (360, 520), 40), 0.26, 40, 4)
    WriteCloudTile(sheet, "Cloud4", 1500, 1500, CloudTile(41, 1500, 1500, 2, (420, 600), 40), 0.26, 40, 4)
