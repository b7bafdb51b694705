#!/usr/bin/python3
"""The loudness and peak of every sound clip, measured as ITU-R BS.1770-4 does: each channel
K-weighted (the head's high-shelf and a high-pass at 38 Hz), mean square over 400 ms blocks that
overlap by three quarters, the integrated loudness gated at -70 LUFS and 10 LU under the ungated
mean, in LUFS; the momentary maximum is the loudest single block. The sample peak is in dBFS.

A mono clip is measured as the game plays it, on both speakers (dual mono, 3 dB above its one
channel alone), so that a mono effect and a stereo track compare as the player hears them. A clip
shorter than a block is measured as one block, padded with silence. A file holding several mixes of
one loop (the Vorbis comment MIXES=N) is measured mix by mix.

  python3 tools/sound/loudness.py [FOLDER or FILE ...]   (default assets/Sound)

.wav files are read directly, .ogg files through oggdec (vorbis-tools). Needs numpy and scipy
(Debian's python3-numpy and python3-scipy; scripts/setup --sound installs them).
"""

import math
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np
from scipy.signal import lfilter

sys.dont_write_bytecode = True  # keep the tools folder free of caches

BLOCK_SECONDS = 0.4
STEP_SECONDS = 0.1
ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0


def KWeighting(rate):
    """The two biquads of the K-weighting at any rate (the bilinear designs behind the standard's
    48 kHz coefficients): a high-shelf of +4 dB above 1.7 kHz, then the RLB high-pass at 38 Hz."""
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ([(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
             [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    highpass = ([1.0, -2.0, 1.0], [1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    return shelf, highpass


def BlockPowers(frames, rate):
    """Mean square of the K-weighted signal per 400 ms block, summed over the channels.
    `frames` is an array of shape (n, channels)."""
    shelf, highpass = KWeighting(rate)
    weighted = lfilter(*highpass, lfilter(*shelf, frames, axis=0), axis=0)
    block, step = int(round(BLOCK_SECONDS * rate)), int(round(STEP_SECONDS * rate))
    if len(weighted) < block:
        weighted = np.vstack([weighted, np.zeros((block - len(weighted), weighted.shape[1]))])
    squares = np.concatenate([np.zeros((1, weighted.shape[1])), np.cumsum(weighted ** 2, axis=0)])
    starts = np.arange(0, len(weighted) - block + 1, step)
    per_channel = (squares[starts + block] - squares[starts]) / block
    return per_channel.sum(axis=1)


def Lufs(power):
    return -0.691 + 10 * math.log10(power) if power > 0 else -math.inf


def Integrated(powers):
    loud = powers[[Lufs(p) > ABSOLUTE_GATE for p in powers]]
    if len(loud) == 0:
        return -math.inf
    gate = Lufs(loud.mean()) + RELATIVE_GATE
    kept = loud[[Lufs(p) > gate for p in loud]]
    return Lufs(kept.mean())


def Measure(frames, rate):
    """(integrated LUFS, momentary maximum LUFS, sample peak dBFS) of frames shaped (n, channels)."""
    if frames.shape[1] == 1:
        frames = np.hstack([frames, frames])  # dual mono: played on both speakers
    powers = BlockPowers(frames, rate)
    peak = float(np.abs(frames).max()) if frames.size else 0.0
    return Integrated(powers), Lufs(float(powers.max())), 20 * math.log10(peak) if peak > 0 else -math.inf


def ReadWave(path):
    """Frames shaped (n, channels) as floats of full scale 1, and the rate (8, 16, 24 or 32-bit PCM)."""
    with wave.open(path, "rb") as w:
        rate, channels, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
        data = w.readframes(w.getnframes())
    if width == 3:
        raw = np.frombuffer(data, dtype=np.uint8).reshape(-1, 3).astype(np.int32)
        values = (raw[:, 0] | (raw[:, 1] << 8) | (raw[:, 2] << 16)) << 8 >> 8
        samples = values / 8388608.0
    elif width == 1:
        samples = (np.frombuffer(data, dtype=np.uint8).astype(np.float64) - 128) / 128.0
    else:
        kind = {2: "<i2", 4: "<i4"}[width]
        samples = np.frombuffer(data, dtype=kind).astype(np.float64) / float(2 ** (8 * width - 1))
    return samples.reshape(-1, channels), rate


def Comments(path):
    """The Vorbis comments of an .ogg file, by upper-case name."""
    run = subprocess.run(["vorbiscomment", "-l", path], capture_output=True, text=True, check=True)
    tags = {}
    for line in run.stdout.splitlines():
        name, _, value = line.partition("=")
        tags[name.upper()] = value
    return tags


def ReadVorbis(path):
    with tempfile.TemporaryDirectory(prefix="contrail_loudness_") as folder:
        decoded = os.path.join(folder, "decoded.wav")
        subprocess.run(["oggdec", "--quiet", "-o", decoded, path], check=True)
        return ReadWave(decoded)


def Read(path):
    """Frames, rate and the number of mixes the file holds back to back."""
    if path.endswith(".ogg"):
        frames, rate = ReadVorbis(path)
        return frames, rate, max(1, int(Comments(path).get("MIXES", "1")))
    frames, rate = ReadWave(path)
    return frames, rate, 1


def Rows(path):
    """One table row per mix of the file: name, rate, channels, seconds, integrated, momentary max, peak."""
    frames, rate, mixes = Read(path)
    name = os.path.splitext(os.path.basename(path))[0]
    length = len(frames) // mixes
    rows = []
    for mix in range(mixes):
        part = frames[mix * length:(mix + 1) * length]
        label = name if mixes == 1 else f"{name} (mix {mix + 1})"
        rows.append((label, rate, frames.shape[1], length / rate, *Measure(part, rate)))
    return rows


def Files(arguments):
    here = os.path.dirname(os.path.abspath(__file__))
    paths = arguments or [os.path.join(here, "..", "..", "assets", "Sound")]
    files = []
    for path in paths:
        if os.path.isdir(path):
            files += sorted(os.path.join(path, f) for f in os.listdir(path) if f.endswith((".wav", ".ogg")))
        else:
            files.append(path)
    return files


def Main():
    files = Files(sys.argv[1:])
    if not files:
        print("no .wav or .ogg clips", file=sys.stderr)
        return 2
    print("| clip | rate | ch | length | integrated | momentary max | sample peak |")
    print("|---|---|---|---|---|---|---|")
    total = 0
    for path in files:
        total += os.path.getsize(path)
        for label, rate, channels, seconds, integrated, momentary, peak in Rows(path):
            print(f"| {label} | {rate} | {channels} | {seconds:.2f} s | {integrated:.1f} LUFS | "
                  f"{momentary:.1f} LUFS | {peak:.1f} dBFS |")
    print(f"\n{len(files)} files, {total / 1e6:.2f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(Main())
