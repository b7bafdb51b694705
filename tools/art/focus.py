"""The focus ring that shows which button the keys or the d-pad will press.

A bold white rounded outline with a teal line inside it and a dark halo outside, so it reads over the
teal and navy buttons and over the light sky alike. It is drawn sliced: the corners (30 units) keep
their shape and the straight runs stretch to any button; the game puts it 12 units outside the
button's edges, so the white line runs about 8 units out and the teal one hugs the button.
"""

from svg import NAVY, TEAL, WHITE, Rect

SHADOW = "#0B1E33"


def FocusRing(size=96):
    s = size
    return [Rect(2.5, 2.5, s - 5, s - 5, 28, fill="none", stroke=SHADOW, stroke_width=5, stroke_opacity=0.55),
            Rect(4.5, 4.5, s - 9, s - 9, 26, fill="none", stroke=WHITE, stroke_width=5),
            Rect(8.5, 8.5, s - 17, s - 17, 22, fill="none", stroke=TEAL, stroke_width=3),
            Rect(10.5, 10.5, s - 21, s - 21, 20, fill="none", stroke=NAVY, stroke_width=1, stroke_opacity=0.5)]


def WriteAll(sheet):
    sheet.Write("FocusRing", 96, 96, FocusRing())
