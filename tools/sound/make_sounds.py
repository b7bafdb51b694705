#!/usr/bin/env python3
"""Synthesises the game's thirteen sound clips into assets/Sound (or the folder given) and prints the
level of each, read back from the written file: length, peak, heard loudness (the loudest 100 ms
above the sub-bass, see synth.Weighted) and RMS in dBFS, the heard loudness as the game plays the clip
(at the volume it asks for), and for loops the step across the seam next to the clip's own typical
step. Exits non-zero when a clip misses its peak, loudness or seam check.

Levels: every clip peaks at or below -1 dBFS. As the game plays them, all effects are heard at one
loudness and the beds (the two music loops and the engine drone) at one loudness 6 dB under it, so a
click, a chime and an explosion sit together without one drowning the others and the music stays
behind them. The game's mixer limits the sum of everything playing to -1 dBFS.

Run: python3 tools/sound/make_sounds.py [folder]   (Python 3 standard library only, about a minute)
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import music  # noqa: E402
from synth import Normalise, WriteWav, ReadWav, Peak, Rms, HeardLoudness, SeamJump, Db  # noqa: E402

PEAK_DB = -1.0
EFFECT_DB = -16.0   # heard loudness of every effect as played
BED_DB = -22.0      # and of the music and the engine drone
EFFECT, BED = "effect", "bed"

# file name, maker, rate, level, the volume the game plays it at (volumes above 1 play at 1), loops.
# The volumes are the callers' own (Fighter2 and emp2 are registered but not played: they are levelled
# as a jet pass and an EMP would be).
CLIPS = [
    ("pick-up", effects.PickUp, effects.RATE, EFFECT, 1.0, False),
    ("coin up", effects.Coin, effects.RATE, EFFECT, 1.0, False),
    ("Button1", effects.Button, effects.RATE, EFFECT, 1.0, False),
    ("emp2", effects.Emp2, effects.RATE, EFFECT, 1.5, False),
    ("emp3", effects.Emp3, effects.RATE, EFFECT, 1.5, False),
    ("Explosion_Missile", effects.Explosion, effects.RATE, EFFECT, 0.8, False),
    ("Flare", effects.Flare, effects.RATE, EFFECT, 2.0, False),
    ("AirEffect", effects.AirEffect, effects.RATE, EFFECT, 1.0, False),
    ("GameOverUI", effects.GameOver, effects.RATE, EFFECT, 1.0, False),
    ("Fighter", effects.EngineLoop, effects.LOOP_RATE, BED, 0.5, True),
    ("Fighter2", effects.JetPass, effects.LOOP_RATE, EFFECT, 1.0, True),
    ("BGM", music.MenuTheme, music.RATE, BED, 0.7, True),
    ("Ingame", music.PlayTheme, music.RATE, BED, 1.0, True),
]
LOUDNESS_SLACK_DB = 1.0  # how far under its level a clip may sit when its peak holds it down


def Played(volume):
    """The gain in dB of a clip played at `volume` (the audio source plays louder volumes at 1)."""
    return Db(min(1.0, volume))


def Report(name, path, level_db, volume, loops):
    signal, rate = ReadWav(path)
    heard = Db(HeardLoudness(signal, rate))
    line = (f"{name:18s} {rate:5d} Hz {len(signal) / rate:6.2f} s  peak {Db(Peak(signal)):6.1f} dBFS  "
            f"heard {heard:6.1f}  rms {Db(Rms(signal)):6.1f}  as played {heard + Played(volume):6.1f}")
    ok = Db(Peak(signal)) <= PEAK_DB + 0.05
    ok = ok and level_db - LOUDNESS_SLACK_DB <= heard + Played(volume) <= level_db + 0.05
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
    for name, make, rate, level, volume, loops in CLIPS:
        level_db = EFFECT_DB if level == EFFECT else BED_DB
        loudness = level_db - Played(volume)  # in the file, so that it is heard at the level as played
        signal = make()
        if loops:   # a loop carries no offset: taking the mean out keeps the seam as it is
            mean = sum(signal) / len(signal)
            signal = [s - mean for s in signal]
        signal = Normalise(signal, rate, PEAK_DB - 0.1, loudness)
        path = os.path.join(folder, name + ".wav")
        WriteWav(path, signal, rate)
        line, ok = Report(name, path, level_db, volume, loops)
        all_ok = all_ok and ok
        print(line, flush=True)
    return 0 if all_ok else 1


if __name__ == "__main__":
    sys.exit(Main())
