"""The fighter store's pieces: the fighter card, the strip's arrows, the badge of the selected card and
the wallet pill.

The card is 400 x 540: a navy plate with a teal rim, a lighter hangar floor where the plane stands and
a darker band at the bottom for the flight figures. The arrow is a white chevron pointing right (+x)
over a soft navy shadow; the left one is the same sprite flipped. The badge is a teal disc with a white
tick and a dark rim, so the selected card reads at a glance.
"""

from svg import OUTLINE, NAVY, TEAL, WHITE, Gradients, Path, Circle, Rect, Poly


def Card():
    w, h = 400, 540
    g = Gradients()
    floor = g.Radial("storefloor", [(0, "#3A6F9E"), (0.7, "#1F4468"), (1, NAVY)], cx=0.5, cy=0.45, r=0.6)
    return [
        Rect(3, 9, w - 6, h - 12, 30, fill="#0A1A2B", fill_opacity=0.55),
        Rect(3, 3, w - 6, h - 12, 30, fill=NAVY, fill_opacity=0.95, stroke=TEAL, stroke_width=5),
        Rect(18, 18, w - 36, 340, 22, fill=floor),
        Path(f"M40 300 L{w - 40} 300", stroke=WHITE, stroke_width=3, stroke_opacity=0.18,
             stroke_dasharray="18 12", fill="none"),
        Rect(18, 372, w - 36, 148, 22, fill="#0E2238", fill_opacity=0.9),
        Rect(30, 26, w - 60, 40, 18, fill=WHITE, opacity=0.07),
    ], g


def Arrow():
    chevron = Poly([(18, 10), (58, 52), (18, 94), (8, 84), (38, 52), (8, 20)])
    return [
        Path(chevron, fill="#0A1A2B", opacity=0.45, transform="translate(3 4)"),
        Path(chevron, fill=WHITE, stroke=OUTLINE, stroke_width=3, stroke_linejoin="round"),
    ]


def Badge():
    return [
        Circle(40, 42, 36, fill="#0A1A2B", opacity=0.45),
        Circle(40, 38, 35, fill=TEAL, stroke=OUTLINE, stroke_width=4),
        Path("M22 39 L35 52 L59 27", stroke=WHITE, stroke_width=9, fill="none", stroke_linecap="round",
             stroke_linejoin="round"),
    ]


def Wallet():
    w, h = 220, 64
    return [
        Rect(2, 5, w - 4, h - 6, 29, fill="#0A1A2B", fill_opacity=0.5),
        Rect(2, 2, w - 4, h - 7, 28, fill="#0E2238", fill_opacity=0.9, stroke=TEAL, stroke_width=3),
    ]


def WriteAll(sheet):
    items, g = Card()
    sheet.Write("StoreCard", 400, 540, items, g)
    sheet.Write("StoreArrow", 72, 104, Arrow())
    sheet.Write("StoreBadge", 80, 80, Badge())
    sheet.Write("StoreWallet", 220, 64, Wallet())
