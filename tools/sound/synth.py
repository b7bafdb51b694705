"""A tiny synthesiser for the game's sound effects: oscillators, envelopes, filters and mixing, and
the two measures the recording check uses. Python standard library only; signals are plain lists of
floats in [-1, 1]. (The music is made with numpy: dsp.py.)
"""

import math
import random

TAU = 2 * math.pi


def Silence(seconds, rate):
    return [0.0] * int(round(seconds * rate))


def NoteHz(name):
    """Frequency of a note name such as "A4", "C#5" or "Eb3" (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


class Wavetable:
    """One band-limited cycle of a waveform, read with linear interpolation."""

    SIZE = 2048
    _cache = {}

    def __init__(self, shape, harmonics):
        key = (shape, harmonics)
        if key not in Wavetable._cache:
            table = [0.0] * (self.SIZE + 1)
            for h in range(1, harmonics + 1):
                if shape == "saw":
                    amp = 1.0 / h
                elif shape == "square":
                    amp = 1.0 / h if h % 2 == 1 else 0.0
                elif shape == "triangle":
                    amp = (1.0 / (h * h)) * (1 if (h // 2) % 2 == 0 else -1) if h % 2 == 1 else 0.0
                else:
                    amp = 1.0 if h == 1 else 0.0
                if amp == 0.0:
                    continue
                for i in range(self.SIZE):
                    table[i] += amp * math.sin(TAU * h * i / self.SIZE)
            peak = max(abs(v) for v in table) or 1.0
            table = [v / peak for v in table]
            table[self.SIZE] = table[0]
            Wavetable._cache[key] = table
        self.table = Wavetable._cache[key]

    @staticmethod
    def For(shape, hz, rate):
        """The table of `shape` with as many harmonics as fit below the Nyquist frequency."""
        harmonics = max(1, min(40, int(rate * 0.45 / max(hz, 1.0))))
        if shape == "sine":
            harmonics = 1
        return Wavetable(shape, harmonics)


def Tone(shape, hz, seconds, rate, vibrato=0.0, vibrato_hz=5.0, glide_to=None, phase=0.0):
    """An oscillator; `glide_to` slides the pitch exponentially to a second frequency."""
    n = int(round(seconds * rate))
    table = Wavetable.For(shape, max(hz, glide_to or hz), rate).table
    size = Wavetable.SIZE
    out = [0.0] * n
    p = phase
    for i in range(n):
        t = i / rate
        f = hz if glide_to is None else hz * (glide_to / hz) ** (i / max(1, n - 1))
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * vibrato_hz * t)
        x = p * size
        k = int(x)
        frac = x - k
        out[i] = table[k] + (table[k + 1] - table[k]) * frac
        p += f / rate
        p -= int(p)
    return out


def Fm(hz, seconds, rate, ratio=2.0, index=2.0, index_decay=6.0):
    """A bell-like FM voice: sine carrier, sine modulator whose depth decays."""
    n = int(round(seconds * rate))
    out = [0.0] * n
    for i in range(n):
        t = i / rate
        depth = index * math.exp(-index_decay * t)
        out[i] = math.sin(TAU * hz * t + depth * math.sin(TAU * hz * ratio * t))
    return out


def Noise(seconds, rate, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * rate)))]


def Adsr(signal, rate, attack=0.005, decay=0.1, sustain=0.7, release=0.1, hold=None):
    """Shapes a signal with attack, decay to sustain, hold (default: until the release) and release."""
    n = len(signal)
    rel_n = int(release * rate)
    hold_end = n - rel_n if hold is None else min(n, int(hold * rate))
    out = [0.0] * n
    a_n, d_n = max(1, int(attack * rate)), max(1, int(decay * rate))
    level = 0.0
    for i in range(n):
        if i < a_n:
            level = i / a_n
        elif i < a_n + d_n:
            level = 1 - (1 - sustain) * (i - a_n) / d_n
        elif i < hold_end:
            level = sustain
        else:
            r = (i - hold_end) / max(1, n - hold_end)
            level = sustain * (1 - r)
        out[i] = signal[i] * level
    return out


def Decay(signal, rate, seconds, attack=0.002):
    """Exponential decay with time constant `seconds` after a short linear attack."""
    a_n = max(1, int(attack * rate))
    return [s * (min(1.0, i / a_n)) * math.exp(-(i / rate) / seconds) for i, s in enumerate(signal)]


def FadeEdges(signal, rate, fade_in=0.002, fade_out=0.01):
    n = len(signal)
    fi, fo = max(1, int(fade_in * rate)), max(1, int(fade_out * rate))
    out = list(signal)
    for i in range(min(fi, n)):
        out[i] *= i / fi
    for i in range(min(fo, n)):
        out[n - 1 - i] *= i / fo
    return out


def Lowpass(signal, rate, cutoff):
    """One-pole low-pass; `cutoff` is a number or a function of time in seconds."""
    out = [0.0] * len(signal)
    y = 0.0
    fixed = not callable(cutoff)
    a = 1 - math.exp(-TAU * cutoff / rate) if fixed else 0.0
    for i, x in enumerate(signal):
        if not fixed:
            a = 1 - math.exp(-TAU * cutoff(i / rate) / rate)
        y += a * (x - y)
        out[i] = y
    return out


def Highpass(signal, rate, cutoff):
    low = Lowpass(signal, rate, cutoff)
    return [x - l for x, l in zip(signal, low)]


def Bandpass(signal, rate, centre, q=2.0):
    """State-variable band-pass; `centre` is a number or a function of time in seconds."""
    out = [0.0] * len(signal)
    low = band = 0.0
    damp = 1.0 / q
    for i, x in enumerate(signal):
        fc = centre(i / rate) if callable(centre) else centre
        f = 2 * math.sin(math.pi * min(fc, rate * 0.22) / rate)
        high = x - low - damp * band
        band += f * high
        low += f * band
        out[i] = band
    return out


def Mix(target, signal, at=0, gain=1.0, wrap=False):
    """Adds a signal into a target at a sample offset; with `wrap` the target is a loop and the part
    running past its end continues at its start."""
    n = len(target)
    for i, s in enumerate(signal):
        j = at + i
        if j >= n:
            if not wrap:
                break
            j %= n
        target[j] += s * gain
    return target


def SoftClip(signal, drive=1.0):
    """Gentle saturation that keeps small signals linear and rounds off peaks."""
    norm = math.tanh(drive)
    return [math.tanh(s * drive) / norm for s in signal]


def LoopCrossfade(signal, rate, seconds):
    """Makes a loop from a signal that is `seconds` longer than the loop: its tail is faded into its
    head with equal power, so the end runs into the start without a seam."""
    f = int(seconds * rate)
    n = len(signal) - f
    out = signal[:n]
    for i in range(f):
        t = i / f
        out[i] = signal[i] * math.sin(t * math.pi / 2) + signal[n + i] * math.cos(t * math.pi / 2)
    return out


# Analysis -----------------------------------------------------------------------------------------

def Db(v):
    return 20 * math.log10(v) if v > 1e-12 else -240.0


def Rms(signal):
    return math.sqrt(sum(s * s for s in signal) / len(signal)) if signal else 0.0


def Rng(seed):
    return random.Random(seed)
