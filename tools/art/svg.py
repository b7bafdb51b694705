"""Small helpers for writing the game's SVG sprites.

Only the SVG that the loader's rasteriser (nanosvg) draws well is produced here: paths, circles,
ellipses, rects, groups with transforms, flat fills and simple linear or radial gradients kept in one
<defs> block. No text, no filters, no masks, no clip paths, no <use>.
"""

import math
import os

OUTLINE = "#10233A"   # the one outline colour of every flying sprite and pick-up
NAVY = "#16324F"
TEAL = "#1FC8B4"
WHITE = "#FFFFFF"
RED = "#E8413C"
ORANGE = "#F5A623"
CHARCOAL = "#3B4250"
BLUE = "#4DA3FF"
GREEN = "#4CD964"
PURPLE = "#B36BFF"
GOLD = "#FFC933"
CYAN = "#90FAFF"


def Num(v):
    """Compact number text: at most two decimals, no trailing zeros."""
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def Attrs(**kw):
    """Attribute text from keyword arguments; underscores become dashes, None is skipped."""
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = Num(value)
        parts.append(f'{name}="{value}"')
    return " ".join(parts)


def Path(d, **kw):
    return f'<path d="{d}" {Attrs(**kw)}/>'


KAPPA = 0.5522847493  # a quarter circle's control points lie this share of the radius out


def Circles(circles, **kw):
    """Circles (cx, cy, r) of one fill as one path, each drawn the same way round, so the path fills
    their union and the rasteriser covers it once rather than once a circle. Each circle is the four
    quarter curves a circle element makes, from its numbers as such an element writes them."""
    d = []
    for circle in circles:
        cx, cy, r = (float(Num(v)) for v in circle)
        k = r * KAPPA
        points = [(cx + r, cy + k), (cx + k, cy + r), (cx, cy + r), (cx - k, cy + r), (cx - r, cy + k), (cx - r, cy),
                  (cx - r, cy - k), (cx - k, cy - r), (cx, cy - r), (cx + k, cy - r), (cx + r, cy - k), (cx + r, cy)]
        d.append(f"M{Num(cx + r)} {Num(cy)}C" + " ".join(f"{Num(x)} {Num(y)}" for x, y in points) + "Z")
    return Path("".join(d), **kw)


def Circle(cx, cy, r, **kw):
    return f'<circle cx="{Num(cx)}" cy="{Num(cy)}" r="{Num(r)}" {Attrs(**kw)}/>'


def Ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{Num(cx)}" cy="{Num(cy)}" rx="{Num(rx)}" ry="{Num(ry)}" {Attrs(**kw)}/>'


def Rect(x, y, w, h, rx=0, **kw):
    return (f'<rect x="{Num(x)}" y="{Num(y)}" width="{Num(w)}" height="{Num(h)}" '
            f'rx="{Num(rx)}" ry="{Num(rx)}" {Attrs(**kw)}/>')


def Group(items, **kw):
    return f'<g {Attrs(**kw)}>' + "".join(items) + "</g>"


def Poly(points, close=True):
    """Path data through the points."""
    d = "M" + " L".join(f"{Num(x)} {Num(y)}" for x, y in points)
    return d + (" Z" if close else "")


def Mirror(upper, cy):
    """Closed path data of a shape symmetric about the line y = cy.

    `upper` lists (x, offset) pairs from the front to the back along the upper half, offset being
    the distance above the centre line; points with offset 0 lie on the line and are not doubled.
    """
    top = [(x, cy - o) for x, o in upper]
    bottom = [(x, cy + o) for x, o in reversed(upper) if o != 0]
    return Poly(top + bottom)


def Half(points, cy):
    """Path data of one wing or fin given on the upper side, and its mirror image below."""
    up = Poly([(x, cy - o) for x, o in points])
    down = Poly([(x, cy + o) for x, o in points])
    return up + " " + down


def Star(cx, cy, outer, inner, count=5, rotation=-90):
    points = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotation + i * 180 / count)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return Poly(points)


def Arc(cx, cy, r, start, end):
    """Open path data of a circular arc, angles in degrees clockwise from +x (screen y down)."""
    a0, a1 = math.radians(start), math.radians(end)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    large = 1 if (end - start) % 360 > 180 else 0
    return f"M{Num(x0)} {Num(y0)} A{Num(r)} {Num(r)} 0 {large} 1 {Num(x1)} {Num(y1)}"


def Ring(cx, cy, outer, inner):
    """Path data of an annulus (draw with fill-rule evenodd)."""
    def CircleD(r):
        return (f"M{Num(cx - r)} {Num(cy)} A{Num(r)} {Num(r)} 0 1 0 {Num(cx + r)} {Num(cy)} "
                f"A{Num(r)} {Num(r)} 0 1 0 {Num(cx - r)} {Num(cy)} Z")
    return CircleD(outer) + " " + CircleD(inner)


def Pct(fraction):
    """A fraction of the shape's bounding box as a percentage: the rasteriser reads plain numbers in
    gradient attributes as user units even in bounding-box space, but percentages correctly."""
    return Num(fraction * 100) + "%"


class Gradients:
    """Collects gradient definitions for one document (coordinates are fractions of the shape's box)."""

    def __init__(self):
        self.items = []

    def Linear(self, gid, stops, x1=0, y1=0, x2=0, y2=1):
        self.items.append(
            f'<linearGradient id="{gid}" x1="{Pct(x1)}" y1="{Pct(y1)}" x2="{Pct(x2)}" y2="{Pct(y2)}">'
            + "".join(Stop(*s) for s in stops) + "</linearGradient>")
        return f"url(#{gid})"

    def Radial(self, gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        self.items.append(
            f'<radialGradient id="{gid}" cx="{Pct(cx)}" cy="{Pct(cy)}" r="{Pct(r)}" '
            f'fx="{Pct(fx)}" fy="{Pct(fy)}">' + "".join(Stop(*s) for s in stops) + "</radialGradient>")
        return f"url(#{gid})"


def Stop(offset, color, opacity=1.0):
    return f'<stop offset="{Num(offset)}" stop-color="{color}" stop-opacity="{Num(opacity)}"/>'


def Document(width, height, items, gradients=None):
    defs = ""
    if gradients is not None and gradients.items:
        defs = "<defs>" + "".join(gradients.items) + "</defs>"
    body = "\n  ".join(items)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{Num(width)}" height="{Num(height)}" '
            f'viewBox="0 0 {Num(width)} {Num(height)}">\n  {defs}\n  {body}\n</svg>\n')


class Sheet:
    """Writes sprites into one folder and remembers their names in order."""

    def __init__(self, folder):
        self.folder = folder
        self.names = []
        os.makedirs(folder, exist_ok=True)

    def Write(self, name, width, height, items, gradients=None):
        text = Document(width, height, items, gradients)
        with open(os.path.join(self.folder, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(text)
        self.names.append(name)
