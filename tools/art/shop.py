"""The shop's goods: coin packs, diamond packs, the badge of packs that also remove advertising, and the
price icons of money and of free goods.

Goods icons are 112 x 112, drawn over the section plates; bigger packs hold more, so the three coin
packs and the six diamond packs read as a rising scale at a glance. The packs are named as the shop
catalog names its goods (Coin1600, Diamond500, ...).
"""

from svg import OUTLINE, WHITE, RED, GOLD, CYAN, Gradients, Poly, Path, Circle, Rect, Group
import field
import ui

GREEN = "#4CD964"


def CoinStack(x, bottom, height, gid, g):
    """A stack of `height` coins seen from the side, its top coin face up, standing at `bottom`."""
    items = []
    for i in range(height):
        y = bottom - 8 - i * 7
        items += [Rect(x - 21, y - 4, 42, 11, 5, fill="#D9940B", stroke=OUTLINE, stroke_width=2.5),
                  Rect(x - 17, y - 2, 34, 3, 1.5, fill="#FFE38A", opacity=0.8)]
    top = bottom - 8 - height * 7
    items.append(Group(field.Coin(44, gid, g), transform=f"translate({x - 22} {top - 20})"))
    return items


def CoinPack(stacks):
    """Coins in stacks of rising height on a soft glow: (x, height) for each stack."""
    g = Gradients()
    items = [Circle(56, 60, 46, fill=GOLD, opacity=0.18)]
    for i, (x, height) in enumerate(stacks):
        items += CoinStack(x, 104, height, f"c{i}", g)
    return items, g


def DiamondAt(x, y, size):
    return Group(ui.Diamond(size), transform=f"translate({x - size / 2} {y - size / 2})")


def DiamondPack(gems, chest=False):
    """Diamonds heaped on a glow, the largest packs spilling from an open chest: (x, y, size) for each gem."""
    items = [Circle(56, 58, 48, fill=CYAN, opacity=0.18)]
    if chest:
        items.append(Path("M18 66 L26 40 H86 L94 66 Z", fill="#5C3A1A", stroke=OUTLINE, stroke_width=3,
                          stroke_linejoin="round"))
    items += [DiamondAt(x, y, size) for x, y, size in gems]
    if chest:
        items += [Path("M14 66 H98 V98 A6 6 0 0 1 92 104 H20 A6 6 0 0 1 14 98 Z", fill="#8A5A2B",
                       stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round"),
                  Rect(14, 66, 84, 10, 3, fill="#B07A3E", stroke=OUTLINE, stroke_width=3),
                  Rect(50, 72, 12, 18, 3, fill=GOLD, stroke=OUTLINE, stroke_width=2.5)]
    return items


def RemoveAdsBadge():
    """A red rosette with the no-ads mark: the pack also removes advertising."""
    items = []
    for i in range(12):
        items.append(Rect(36, 4, 24, 24, 4, fill=RED, stroke=OUTLINE, stroke_width=2.5,
                          transform=f"rotate({i * 30} 48 48)"))
    items += [Circle(48, 48, 34, fill=RED, stroke=OUTLINE, stroke_width=3),
              Circle(48, 48, 28, fill=WHITE)]
    items.append(Group(ui.NoAds(), transform="translate(16 16) scale(0.6667)"))
    return items


def MoneyIcon():
    """A green banknote: goods paid with money."""
    return [Rect(4, 14, 48, 28, 5, fill=GREEN, stroke=OUTLINE, stroke_width=3),
            Circle(28, 28, 8, fill="none", stroke=WHITE, stroke_width=3),
            Circle(11, 28, 2.5, fill=WHITE), Circle(45, 28, 2.5, fill=WHITE)]


def FreeIcon():
    """A white tag: goods that cost nothing."""
    return [Path(Poly([(8, 18), (34, 18), (50, 28), (34, 38), (8, 38)]), fill=WHITE, stroke=OUTLINE,
                 stroke_width=3, stroke_linejoin="round"),
            Circle(36, 28, 3.5, fill=OUTLINE)]


COIN_PACKS = {
    "Coin1600": [(56, 3)],
    "Coin4800": [(36, 3), (76, 5)],
    "Coin13800": [(22, 3), (56, 7), (90, 5)],
}

DIAMOND_PACKS = {
    "Diamond80": ([(56, 60, 60)], False),
    "Diamond500": ([(38, 70, 44), (74, 70, 44), (56, 44, 48)], False),
    "Diamond1200": ([(26, 76, 40), (56, 78, 44), (86, 76, 40), (40, 50, 40), (72, 50, 40)], False),
    "Diamond2500": ([(30, 58, 38), (56, 54, 42), (82, 58, 38), (44, 36, 36), (68, 36, 36)], True),
    "Diamond6500": ([(24, 58, 36), (46, 52, 40), (68, 52, 40), (90, 58, 36), (36, 32, 36), (58, 28, 40),
                     (80, 32, 36)], True),
    "Diamond14000": ([(22, 56, 38), (44, 48, 42), (68, 48, 42), (90, 56, 38), (32, 28, 38), (56, 20, 44),
                      (80, 28, 38), (56, 46, 30)], True),
}


def WriteAll(sheet):
    for name, stacks in COIN_PACKS.items():
        items, g = CoinPack(stacks)
        sheet.Write(name, 112, 112, items, g)
    for name, (gems, chest) in DIAMOND_PACKS.items():
        sheet.Write(name, 112, 112, DiamondPack(gems, chest))
    sheet.Write("RemoveAds", 96, 96, RemoveAdsBadge())
    sheet.Write("MONEY", 56, 56, MoneyIcon())
    sheet.Write("NONE", 56, 56, FreeIcon())
