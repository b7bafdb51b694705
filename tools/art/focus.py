"""The focus ring that shows which button the keys or the d-pad will press.

A rounded outline in the accent teal between a thin white inner line and a dark halo, so it reads
over the navy panels and over the light sky alike. It is drawn sliced: the corners (30 units) keep
their shape and the straight runs stretch to any button.
"""

from svg import NAVY, TEAL, WHITE, Rect

SHADOW = "#0B1E33"


def FocusRing(size=96):
    s = size
    return [Rect(2, 2, s - 4, s - 4, 28, fill="none", stroke=SHADOW, stroke_width=8, stroke_opacity=0.45),
            Rect(4, 4, s - 8, s - 8, 26, fill="none", stroke=TEAL, stroke_width=6),
            Rect(8.5, 8.5, s - 17, s - 17, 22, fill="none", stroke=WHITE, stroke_width=2, stroke_opacity=0.9),
            Rect(1, 1, s - 2, s - 2, 29, fill="none", stroke=NAVY, stroke_width=1, stroke_opacity=0.6)]


def WriteAll(sheet):
    sheet.Write("FocusRing", 96, 96, FocusRing())
