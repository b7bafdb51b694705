#!/usr/bin/env python3
"""Writes the wave table assets/Data/EnemyData_v0.5_2020-02-12.json (or the file given).

Run: python3 tools/data/make_wave_table.py [file]. The same bytes on every run (a fixed seed).

The play it describes, 330 seconds long (after that the game replays its last 30 seconds):
  0-29 s   the opening: the first guided missile a second after the clock starts, one a second
            until 4 s, then one every two seconds, and three straight pairs; they are quick
            but turn gently and burn out soon, so they come into sight and go by, and a beginner
            learns to turn away from them (nothing comes with the banner that opens the play, whose
            wave of second 0 would be out before the clock starts);
  30-44 s  guided missiles every two seconds, straight volleys of three from one corner;
  45-119 s about one guided missile a second, longer volleys, an enemy fighter every 15 s;
  120-179 s faster missiles, one or two a second, fighters every 10 s;
  180-329 s frantic: two to four guided missiles a second, volleys from two corners at once,
            fighters every 6 s firing three or four missiles each.
Every entry carries the keys its type needs. A few values are written as JSON strings ("5.5") and a
few whole numbers as decimals, as the table format allows.
"""

import json
import os
import random
import sys

END = 330


# Guided missiles by stage: move speed, turn speed, limit degree, life time. The opening's are quicker
# than the jet (speed 3.5 to 4.6) by enough to catch it up from behind within a few seconds, turn at
# most 24 degrees a second and burn for 8 s; the later ones turn harder and burn longer.
GUIDED = [(6.2, 0.6, 40, 8), (5.2, 0.65, 42, 11), (5.4, 0.75, 45, 10), (6.0, 0.9, 50, 10), (6.6, 1.05, 55, 11)]


def Guided(rng, t, stage):
    move, turn, limit, life = GUIDED[stage]
    return {"Wave_Time": t, "Object Name": "Guided_Missile", "Object_Type": 1,
            "Move Speed": round(move + rng.uniform(-0.3, 0.3), 2), "Turn Speed": round(turn + rng.uniform(-0.1, 0.1), 2),
            "LimitDegree": limit, "Missile_Life Time": life, "Type": 1}


def Straight(t, direction, move):
    return {"Wave_Time": t, "Object Name": "Straight_Missile", "Object_Type": 1, "Move Speed": move,
            "Turn Speed": 0, "LimitDegree": 0, "Missile_Life Time": 7, "Type": 2, "Straight_Direction": direction}


def Fighter(t, shots, move):
    return {"Wave_Time": t, "Object Name": "Enemy_Fighter", "Object_Type": 2, "Move Speed": move, "Turn Speed": 1.6,
            "LimitDegree": 50, "Fire_Delay": 1.6, "Fire_Missile": shots, "Fire_Missile_Move Speed": 6.5,
            "Fire_Missile_Turn Speed": 1.2, "Type": 1, "Missile_Life Time": 20}


def Volley(out, t, direction, count, move):
    out.extend(Straight(t, direction, move) for _ in range(count))


def Entries():
    rng = random.Random(20200212)
    out = []
    corners = [1, 2, 3, 4, 0]  # every corner in turn, then one drawn at random
    volley = 0
    for t in range(END):
        if t < 30:
            if t in (1, 3) or (t > 0 and t % 2 == 0):
                out.append(Guided(rng, t, 0))
            if t in (9, 19, 27):
                Volley(out, t, corners[volley % 5], 2, 6.0)
                volley += 1
        elif t < 45:
            if t % 2 == 0:
                out.append(Guided(rng, t, 1))
            if t % 8 == 4:
                Volley(out, t, corners[volley % 5], 3, 6.0)
                volley += 1
        elif t < 120:
            out.extend(Guided(rng, t, 2) for _ in range(2 if t % 5 == 0 else 1))
            if t % 6 == 3:
                Volley(out, t, corners[volley % 5], 4, 6.5)
                volley += 1
            if t % 15 == 0:
                out.append(Fighter(t, 2, 4.0))
        elif t < 180:
            out.extend(Guided(rng, t, 3) for _ in range(1 + (t % 2)))
            if t % 5 == 0:
                Volley(out, t, corners[volley % 5], 5, 7.0)
                volley += 1
            if t % 10 == 5:
                out.append(Fighter(t, 3, 4.4))
        else:
            out.extend(Guided(rng, t, 4) for _ in range(2 + rng.randrange(3)))
            if t % 3 == 0:
                first = corners[volley % 5]
                second = [2, 1, 4, 3, 0][volley % 5]  # the opposite side of the first
                Volley(out, t, first, 5, 7.5)
                Volley(out, t, second, 4, 7.5)
                volley += 1
            if t % 6 == 1:
                out.append(Fighter(t, 3 + (t % 12 == 1), 4.8))
    # The table format reads every value through its text: show both spellings.
    for i, entry in enumerate(out):
        if i % 17 == 5:
            entry["Move Speed"] = str(entry["Move Speed"])
        if i % 23 == 11:
            entry["Wave_Time"] = str(entry["Wave_Time"])
        if i % 29 == 7 and entry["Object_Type"] == 1:
            entry["Missile_Life Time"] = float(entry["Missile_Life Time"]) + 0.5
    # Entries of one second need not be together: the game sorts them.
    rng.shuffle(out)
    return out


def Main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "Data",
                                                              "EnemyData_v0.5_2020-02-12.json")
    entries = Entries()
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n")
        f.write(",\n".join("  " + json.dumps(e, ensure_ascii=False) for e in entries))
        f.write("\n]\n")
    kinds = {}
    for e in entries:
        key = {1: "missiles", 2: "fighters"}[e["Object_Type"]]
        kinds[key] = kinds.get(key, 0) + 1
    print(f"{len(entries)} entries ({kinds}) over {END} s written to {os.path.normpath(path)}")


if __name__ == "__main__":
    Main()
