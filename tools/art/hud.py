"""The in-play HUD's own sprites: the beginner's pointing finger.

The finger is a white glove pointing down (its tip at the bottom centre) with the pick-ups' dark
outline and a teal cuff, over a soft shadow, so it reads over sky, clouds and the navy item buttons.
"""

from svg import OUTLINE, TEAL, WHITE, Group, Path, Rect

SHADOW = "#0B1E33"


def Glove(fill, cuff, stroke):
    """The hand pointing down in an 88 x 120 box; `stroke` None draws the silhouette alone."""
    edge = dict(stroke=stroke, stroke_width=4, stroke_linejoin="round") if stroke else {}
    folded = [Rect(x, 52, 15, 30, 7.5, fill=fill, **edge) for x in (52, 64)]
    return [
        Rect(22, 4, 50, 20, 6, fill=cuff, **edge),
        Path("M22 24 H72 V58 C72 70 64 78 52 78 H34 C26 78 20 72 18 64 L12 46 C10 40 14 36 19 38 L22 40 Z",
             fill=fill, **edge),
        *folded,
        Rect(32, 44, 22, 72, 11, fill=fill, **edge),
        Path("M37 100 H49", fill="none", stroke=stroke or fill, stroke_width=2.5, stroke_linecap="round",
             opacity=0.35),
    ]


def Finger():
    return [Group(Glove(SHADOW, SHADOW, None), transform="translate(2 3)", opacity=0.35),
            *Glove(WHITE, TEAL, OUTLINE)]


def WriteAll(sheet):
    sheet.Write("Finger", 88, 120, Finger())
