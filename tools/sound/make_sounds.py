#!/usr/bin/python3
"""Synthesises the game's sound into assets/Sound (or the folder given): the two music tracks as
stereo Ogg Vorbis loops at 44.1 kHz, and the eleven effects as mono Ogg Vorbis clips at 44.1 kHz.
Each file is read back as the game will decode it and its levels printed: length, BS.1770 integrated
loudness and momentary maximum (loudness.py; a mono effect as played on both speakers), sample peak,
and for loops the step across the seam beside the clip's own typical step. Exits non-zero when a
clip misses its level, its peak, or its seam.

Levels: every clip is levelled to one loudness, -16 LUFS integrated, and peaks at most -1 dBFS as
decoded; an effect whose peak would pass -1 dBFS first sits under -16 LUFS (a click, say). The music's
livelier mix keeps the first mix's gain, so that the parts they share sound the same when the game
switches between them. The game's mixer adds everything playing in floats and limits the sum to
-1 dBFS, so no combination clips.

Run: python3 tools/sound/make_sounds.py [folder]   (about a minute; needs numpy, scipy and oggenc,
which scripts/setup --sound installs; the same bytes on every run with the same oggenc)
"""

import os
import subprocess
import sys
import tempfile
import wave

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import numpy as np  # noqa: E402

import effects  # noqa: E402
import music  # noqa: E402
from dsp import SoftClip  # noqa: E402
from loudness import Measure, ReadWave  # noqa: E402

RATE = 44100
LOUDNESS = -16.0      # LUFS integrated, every clip
PEAK_DB = -1.0        # dBFS, as decoded
# oggenc -q -1 with nothing over 11 kHz: about 40 kbit/s for these stereo tracks, the bits spent
# below 11 kHz rather than on a top end that would come and go with the music's density.
MUSIC_ENCODING = ["-q", "-1", "--advanced-encode-option", "lowpass_frequency=11"]
EFFECT_ENCODING = ["-q", "3"]  # mono effects, whose sharp starts want more bits
# A one-shot is encoded with a little silence before and after it: the codec's rounding spreads a
# sound's start and end over a few milliseconds, which then fade out within the clip instead of
# being cut off at its edges.
LEAD_SECONDS, TAIL_SECONDS = 0.004, 0.05
LIFT_DB = 1.5  # how much louder than the first mix a livelier one may be

# Effects: file name, maker, loops. (The volumes the game plays them at are its own: levelling the
# files alike leaves the balance to the game's volumes.)
EFFECTS = [
    ("pick-up", effects.PickUp, False),
    ("coin up", effects.Coin, False),
    ("Button1", effects.Button, False),
    ("emp2", effects.Emp2, False),
    ("emp3", effects.Emp3, False),
    ("Explosion_Missile", effects.Explosion, False),
    ("Flare", effects.Flare, False),
    ("AirEffect", effects.AirEffect, False),
    ("GameOverUI", effects.GameOver, False),
    ("Fighter", effects.EngineLoop, True),
    ("Fighter2", effects.JetPass, True),
]


def Db(v):
    return 20 * np.log10(v) if v > 0 else -np.inf


def WriteWave(path, frames):
    """16-bit PCM of frames shaped (n, channels)."""
    pcm = np.clip(np.round(frames * 32767), -32767, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(frames.shape[1])
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def Encode(frames, path, encoding, tags=()):
    """Writes frames as Ogg Vorbis and returns them as decoded from the file."""
    with tempfile.TemporaryDirectory(prefix="contrail_sound_") as folder:
        source = os.path.join(folder, "source.wav")
        WriteWave(source, frames)
        command = ["oggenc", "--quiet", *encoding, "--serial", "1"]
        for tag in tags:
            command += ["-c", tag]
        subprocess.run(command + ["-o", path, source], check=True)
        decoded = os.path.join(folder, "decoded.wav")
        subprocess.run(["oggdec", "--quiet", "-o", decoded, path], check=True)
        frames, rate = ReadWave(decoded)
    assert rate == RATE
    return frames


def SeamStep(frames):
    """The step from the loop's last frame to its first, and the 99.9th percentile of its steps."""
    steps = np.abs(np.diff(frames, axis=0)).max(axis=1)
    return float(np.abs(frames[0] - frames[-1]).max()), float(np.percentile(steps, 99.9))


def Line(name, frames, loops, target_met=True, above=0.0):
    """The clip's levels; it must meet the loudness (or, where its peak held it down, stay under it;
    or, for a livelier mix, lie up to `above` dB over it), peak, and seam or silent edges."""
    integrated, momentary, peak = Measure(frames, RATE)
    line = (f"{name:22s} {frames.shape[1]} ch {len(frames) / RATE:7.2f} s  integrated {integrated:6.1f} LUFS  "
            f"momentary max {momentary:6.1f}  peak {peak:5.1f} dBFS")
    ok = peak <= PEAK_DB + 1e-6
    if target_met:
        ok = ok and LOUDNESS - 0.5 <= integrated <= LOUDNESS + 0.5 + above
    else:
        ok = ok and integrated <= LOUDNESS + 0.5
    if loops:
        seam, typical = SeamStep(frames)
        line += f"  seam step {seam:.4f} (typical {typical:.4f})"
        ok = ok and seam <= typical
    else:
        edge = float(max(np.abs(frames[0]).max(), np.abs(frames[-1]).max()))
        line += f"  edges {edge:.4f}"
        ok = ok and edge < 0.01
    return line + ("" if ok else "  <-- CHECK"), ok


def MakeEffect(folder, name, make, loops):
    signal = np.asarray(make(), dtype=np.float64)
    if loops:  # a loop carries no offset: taking the mean out keeps the seam as it is
        signal = signal - signal.mean()
    else:
        signal = np.concatenate([np.zeros(int(LEAD_SECONDS * RATE)), signal, np.zeros(int(TAIL_SECONDS * RATE))])
    frames = signal.reshape(-1, 1)
    integrated, _, peak = Measure(frames, RATE)
    gain_db = min(LOUDNESS - integrated, PEAK_DB - 0.3 - peak)
    path = os.path.join(folder, name + ".ogg")
    for _ in range(4):  # the codec may round a peak up: turn down until the decoded file holds it
        decoded = Encode(frames * 10 ** (gain_db / 20), path, EFFECT_ENCODING)
        over = Db(np.abs(decoded).max()) - PEAK_DB
        if over <= 0:
            break
        gain_db -= over + 0.1
    return Line(name, decoded, loops, target_met=gain_db >= LOUDNESS - integrated - 0.05)


def Master(mix, gain, ceiling):
    return SoftClip(mix * gain, knee=ceiling * 0.7, ceiling=ceiling).T


def MakeTrack(folder, name):
    track = music.TRACKS[name]()
    mixes = [track.Render(m) for m in range(len(track.mixes))]
    path = os.path.join(folder, name + ".ogg")
    ceiling = 10 ** ((PEAK_DB - 0.4) / 20)
    for _ in range(4):
        gain = 1.0
        for _ in range(4):  # the soft clip takes a little loudness off: level again after it
            integrated, _, _ = Measure(Master(mixes[0], gain, ceiling), RATE)
            gain *= 10 ** ((LOUDNESS - integrated) / 20)
        frames = np.vstack([Master(m, gain, ceiling) for m in mixes])
        tags = [f"MIXES={len(mixes)}", f"BARFRAMES={track.loop.bar}", "TITLE=" + name]
        decoded = Encode(frames, path, MUSIC_ENCODING, tags)
        over = Db(np.abs(decoded).max()) - PEAK_DB
        if over <= 0:
            break
        ceiling *= 10 ** (-(over + 0.1) / 20)
    lines, all_ok = [], True
    length = track.loop.frames
    if len(decoded) != length * len(mixes):
        return [f"{name}: decodes to {len(decoded)} frames, not {length * len(mixes)}  <-- CHECK"], False
    for m in range(len(mixes)):
        label = name if len(mixes) == 1 else f"{name} (mix {m + 1})"
        line, ok = Line(label, decoded[m * length:(m + 1) * length], True, above=LIFT_DB if m else 0.0)
        lines.append(line)
        all_ok = all_ok and ok
    return lines, all_ok


def Main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "Sound")
    os.makedirs(folder, exist_ok=True)
    all_ok = True
    for name in music.TRACKS:
        lines, ok = MakeTrack(folder, name)
        all_ok = all_ok and ok
        for line in lines:
            print(line, flush=True)
    for name, make, loops in EFFECTS:
        line, ok = MakeEffect(folder, name, make, loops)
        all_ok = all_ok and ok
        print(line, flush=True)
    total = sum(os.path.getsize(os.path.join(folder, f)) for f in os.listdir(folder))
    print(f"{folder}: {total / 1e6:.2f} MB")
    return 0 if all_ok else 1


if __name__ == "__main__":
    sys.exit(Main())
