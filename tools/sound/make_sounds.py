#!/usr/bin/env python3
"""Synthesises the game's thirteen sound clips into assets/Sound (or the folder given) and prints the
level of each, read back from the written file: length, peak, heard loudness (the loudest 100 ms
above the sub-bass, see synth.Weighted) and RMS in dBFS, and for loops the step across the seam next
to the clip's own typical step. Exits non-zero when a clip misses its peak or seam check.

Levels: every clip peaks at or below -3 dBFS; effects are also held to a loudness ceiling each, so a
click, a chime and an explosion sit together without one drowning the others.

Run: python3 tools/sound/make_sounds.py [folder]   (Python 3 standard library only, about a minute)
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import music  # noqa: E402
from synth import Normalise, WriteWav, ReadWav, Peak, Rms, HeardLoudness, SeamJump, Db  # noqa: E402

PEAK_DB = -3.0

# file name, maker, rate, heard-loudness ceiling (dBFS), loops
CLIPS = [
    ("pick-up", effects.PickUp, effects.RATE, -14.0, False),
    ("coin up", effects.Coin, effects.RATE, -14.0, False),
    ("Button1", effects.Button, effects.RATE, -17.0, False),
    ("emp2", effects.Emp2, effects.RATE, -13.0, False),
    ("emp3", effects.Emp3, effects.RATE, -12.0, False),
    ("Explosion_Missile", effects.Explosion, effects.RATE, -13.0, False),
    ("Flare", effects.Flare, effects.RATE, -13.0, False),
    ("AirEffect", effects.AirEffect, effects.RATE, -17.0, False),
    ("GameOverUI", effects.GameOver, effects.RATE, -13.0, False),
    ("Fighter", effects.EngineLoop, effects.LOOP_RATE, -17.0, True),
    ("Fighter2", effects.JetPass, effects.LOOP_RATE, -15.0, True),
    ("BGM", music.MenuTheme, music.RATE, -18.0, True),
    ("Ingame", music.PlayTheme, music.RATE, -16.0, True),
]


def Report(name, path, loops):
    signal, rate = ReadWav(path)
    line = (f"{name:18s} {rate:5d} Hz {len(signal) / rate:6.2f} s  peak {Db(Peak(signal)):6.1f} dBFS  "
            f"heard {Db(HeardLoudness(signal, rate)):6.1f}  rms {Db(Rms(signal)):6.1f}")
    ok = Db(Peak(signal)) <= PEAK_DB + 0.05
    if loops:
        seam, typical = SeamJump(signal)
        line += f"  seam step {seam:.4f} (typical {typical:.4f})"
        ok = ok and seam <= typical
    else:
        edge = max(abs(signal[0]), abs(signal[-1]))
        line += f"  edges {edge:.4f}"
        ok = ok and edge < 0.01
    return line + ("" if ok else "  <-- CHECK"), ok


def Main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "Sound")
    os.makedirs(folder, exist_ok=True)
    all_ok = True
    for name, make, rate, loudness, loops in CLIPS:
        signal = make()
        if loops:   # a loop carries no offset: taking the mean out keeps the seam as it is
            mean = sum(signal) / len(signal)
            signal = [s - mean for s in signal]
        signal = Normalise(signal, rate, PEAK_DB - 0.1, loudness)
        path = os.path.join(folder, name + ".wav")
        WriteWav(path, signal, rate)
        line, ok = Report(name, path, loops)
        all_ok = all_ok and ok
        print(line, flush=True)
    return 0 if all_ok else 1


if __name__ == "__main__":
    sys.exit(Main())
