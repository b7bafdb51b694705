"""The instruments of the two tracks: drums made of tones and noise, and melodic voices. Each
returns one note as a numpy array (mono, or stereo of shape (2, n)) starting at its onset; the
arrangement in music.py places them in a loop."""

import numpy as np

from dsp import (RATE, Frames, NoteHz, Saw, Square, Triangle, Sine, Fm, Noise, Glide, Adsr, Decay, Fade,
                 Filter, Sweep, Pan)


# Drums -------------------------------------------------------------------------------------------

def Kick(rng, punch=1.0, length=0.38, low=44.0):
    """A round kick: a sine falling from 160 Hz to its low note, a click on top."""
    n = Frames(length)
    body = Sine(Glide(165.0, low, n, 0.035), n) * Decay(n, 0.12 + 0.06 * punch, attack=0.0006)
    click = Filter(Noise(Frames(0.008), rng), "high", 2500) * Decay(Frames(0.008), 0.0015, attack=0.0002)
    body[:len(click)] += 0.35 * punch * click
    return Fade(np.tanh(1.4 * body) / np.tanh(1.4), 0.0005, 0.03)


def Snare(rng, tone=190.0, length=0.25, snap=1.0):
    n = Frames(length)
    noise = Filter(Filter(Noise(n, rng), "band", 3200, q=0.6), "high", 900) * Decay(n, 0.075, attack=0.0008)
    body = Sine(Glide(tone * 1.4, tone, n, 0.02), n) * Decay(n, 0.045, attack=0.0008)
    return Fade(0.9 * snap * noise + 0.7 * body, 0.0005, 0.02)


def Clap(rng, length=0.3):
    """Three quick bursts and a tail, as hands clap together."""
    n = Frames(length)
    out = np.zeros(n)
    for k, at in enumerate((0.0, 0.011, 0.022)):
        m = Frames(0.012)
        start = Frames(at)
        out[start:start + m] += Noise(m, rng) * Decay(m, 0.003, attack=0.0003) * (0.8 + 0.1 * k)
    tail_at = Frames(0.03)
    m = n - tail_at
    out[tail_at:] += Noise(m, rng) * Decay(m, 0.06, attack=0.001)
    return Fade(Filter(Filter(out, "band", 1400, q=0.9), "high", 600), 0.0005, 0.02)


def Hat(rng, open_hat=False, tone=8000.0):
    length = 0.32 if open_hat else 0.05
    n = Frames(length)
    metal = sum(Square(tone * r / 8.0, n) for r in (2.0, 3.0, 4.16, 5.43, 6.79, 8.21)) / 6
    sound = 0.6 * Noise(n, rng) + 0.4 * metal
    sound = Filter(Filter(sound, "high", tone), "peak", 10000, q=1.0, gain_db=3)
    return Fade(sound * Decay(n, 0.09 if open_hat else 0.014, attack=0.0004), 0.0003, 0.01)


def Shaker(rng):
    n = Frames(0.07)
    env = np.interp(np.arange(n), [0, Frames(0.02), n], [0.2, 1.0, 0.0])
    return Filter(Filter(Noise(n, rng), "high", 5500), "low", 12000) * env


def Rim(rng):
    n = Frames(0.06)
    tone = Sine(1700.0, n) * Decay(n, 0.008, attack=0.0003) + 0.6 * Sine(820.0, n) * Decay(n, 0.012, attack=0.0003)
    click = Filter(Noise(n, rng), "band", 3500, q=2) * Decay(n, 0.004, attack=0.0002)
    return Fade(tone + click, 0.0003, 0.01)


def Tom(rng, hz=110.0):
    n = Frames(0.35)
    body = Sine(Glide(hz * 1.6, hz, n, 0.04), n) * Decay(n, 0.12, attack=0.0008)
    skin = Filter(Noise(n, rng), "band", hz * 6, q=1.5) * Decay(n, 0.03)
    return Fade(body + 0.2 * skin, 0.0005, 0.03)


def Crash(rng, length=2.2):
    n = Frames(length)
    left = Filter(Noise(n, rng), "high", 4500) * Decay(n, 0.55, attack=0.002)
    right = Filter(Noise(n, rng), "high", 4500) * Decay(n, 0.55, attack=0.002)
    return Fade(np.vstack([left, right]), 0.001, 0.2)


def Riser(rng, seconds, top=9000.0):
    """Noise swelling and brightening toward a downbeat."""
    n = Frames(seconds)
    t = np.arange(n) / n
    sweep = 300.0 * (top / 300.0) ** t
    voices = [Sweep(Noise(n, rng), "band", sweep, q=1.2) for _ in range(2)]
    env = t ** 2.2
    return np.vstack(voices) * env


# Melodic voices ----------------------------------------------------------------------------------

def SuperSaw(note, seconds, voices=5, detune=0.012, cutoff=2400.0, attack=0.01, release=0.12, sustain=0.8,
             decay=0.2, rng=None, resonance=0.9):
    """Detuned saws spread across the stereo field through a low-pass: pads and chord stabs."""
    hz = NoteHz(note) if isinstance(note, str) else note
    n = Frames(seconds)
    rng = rng or np.random.default_rng(7)
    sides = [np.zeros(n), np.zeros(n)]
    for v in range(voices):
        spread = (v - (voices - 1) / 2) / max(1, (voices - 1) / 2)
        wave = Saw(hz * (1 + detune * spread), n, start=rng.random())
        sides[0] += wave * (0.5 - 0.4 * spread)
        sides[1] += wave * (0.5 + 0.4 * spread)
    env = Adsr(n, attack, decay, sustain, release)
    out = np.vstack([Filter(s, "low", cutoff, q=resonance) for s in sides]) * env / voices
    return out


def Pad(notes, seconds, cutoff=1800.0, attack=0.6, release=1.2, detune=0.006, rng=None, brightness_lfo=0.0):
    """A soft, wide chord: each note two detuned saw-and-triangle voices, slow to swell and to fade."""
    n = Frames(seconds)
    rng = rng or np.random.default_rng(11)
    left, right = np.zeros(n), np.zeros(n)
    for note in notes:
        hz = NoteHz(note)
        a = 0.5 * Saw(hz * (1 - detune), n, rng.random()) + 0.5 * Triangle(hz * (1 + detune * 0.5), n, rng.random())
        b = 0.5 * Saw(hz * (1 + detune), n, rng.random()) + 0.5 * Triangle(hz * (1 - detune * 0.5), n, rng.random())
        left += a
        right += b
    cut = np.full(n, cutoff)
    if brightness_lfo:
        cut = cutoff * (1 + brightness_lfo * np.sin(np.linspace(0, np.pi, n)))
    env = Adsr(n, attack, 0.4, 0.85, release)
    return np.vstack([Sweep(left, "low", cut, q=0.6), Sweep(right, "low", cut, q=0.6)]) * env / max(1, len(notes))


def ElectricPiano(note, seconds, brightness=1.0):
    """A soft electric piano: FM with a decaying bright tine over a sine body."""
    hz = NoteHz(note)
    n = Frames(seconds)
    tine = Fm(hz, n, ratio=1.0, index=1.6 * brightness, index_decay=3.5)
    bell = Fm(hz * 2, n, ratio=3.5, index=0.6 * brightness, index_decay=10.0) * 0.25
    env = Decay(n, 0.9, attack=0.003) * Adsr(n, 0.003, 0.05, 1.0, 0.08)
    return Fade((tine + bell) * env, 0.001, 0.02)


def Bell(note, seconds):
    hz = NoteHz(note)
    n = Frames(seconds)
    tone = Fm(hz, n, ratio=3.0, index=1.8, index_decay=6.0) + 0.3 * Sine(hz * 2, n)
    return Fade(tone * Decay(n, seconds * 0.35, attack=0.002), 0.001, 0.05)


def Pluck(note, seconds, cutoff=3500.0, decay=0.18):
    """A short filtered saw whose brightness closes fast: arpeggios."""
    hz = NoteHz(note)
    n = Frames(seconds)
    wave = 0.7 * Saw(hz, n) + 0.3 * Square(hz * 1.003, n)
    sweep = 300 + cutoff * np.exp(-np.arange(n) / RATE / decay)
    return Fade(Sweep(wave, "low", sweep, q=1.1) * Decay(n, decay * 1.5, attack=0.002), 0.001, 0.02)


def Lead(note, seconds, cutoff=3200.0, vibrato=0.006, detune=0.004, glide_from=None, soft=False):
    """The melody voice: two saws and a square, a slow vibrato that sets in as the note holds."""
    hz = NoteHz(note)
    n = Frames(seconds)
    t = np.arange(n) / RATE
    depth = vibrato * np.minimum(1.0, np.maximum(0.0, t - 0.12) / 0.3)
    freq = hz * (1 + depth * np.sin(2 * np.pi * 5.5 * t))
    if glide_from:
        start = NoteHz(glide_from)
        freq = freq * (1 + (start / hz - 1) * np.exp(-t / 0.03))
    if soft:
        wave = 0.6 * Triangle(freq, n) + 0.4 * Sine(freq * 2, n) * 0.3 + 0.2 * Saw(freq, n)
    else:
        wave = 0.45 * Saw(freq * (1 - detune), n) + 0.45 * Saw(freq * (1 + detune), n) + 0.3 * Square(freq * 0.5, n, width=0.3)
    wave = Filter(wave, "low", cutoff, q=0.8)
    env = Adsr(n, 0.008, 0.15, 0.8, 0.07)
    return Fade(wave * env, 0.001, 0.02)


def Flute(note, seconds, breath=0.06):
    """A breathy sine-and-triangle voice for the calm melody."""
    hz = NoteHz(note)
    n = Frames(seconds)
    t = np.arange(n) / RATE
    depth = 0.005 * np.minimum(1.0, np.maximum(0.0, t - 0.2) / 0.4)
    freq = hz * (1 + depth * np.sin(2 * np.pi * 4.8 * t))
    tone = Sine(freq, n) + 0.3 * Triangle(freq * 2, n) + 0.15 * Sine(freq * 3, n) + 0.06 * Sine(freq * 4, n)
    air = Filter(Noise(n, np.random.default_rng(int(hz))), "band", hz * 3, q=1.5) * breath * 1.6
    env = Adsr(n, 0.05, 0.2, 0.85, 0.18)
    return Fade((tone + air) * env, 0.002, 0.03)


def Bass(note, seconds, cutoff=700.0, drive=1.5, sub=0.6, attack=0.004, release=0.05, env_amount=1200.0):
    """A driven saw bass with a sine an octave down, its filter opening at each note."""
    hz = NoteHz(note)
    n = Frames(seconds)
    wave = Saw(hz, n) * 0.6 + Square(hz, n, width=0.5) * 0.25
    sweep = cutoff + env_amount * np.exp(-np.arange(n) / RATE / 0.06)
    wave = Sweep(wave, "low", sweep, q=1.0)
    wave = np.tanh(drive * wave) / np.tanh(drive)
    body = Sine(hz / 2 if hz > 70 else hz, n) * sub
    env = Adsr(n, attack, 0.1, 0.85, release)
    return Fade((wave + body) * env, 0.001, 0.01)


def SoftBass(note, seconds):
    """A round bass for the calm track: sine and a little triangle, gently filtered."""
    hz = NoteHz(note)
    n = Frames(seconds)
    wave = Sine(hz, n) + 0.35 * Triangle(hz, n) + 0.12 * Sine(hz * 2, n)
    env = Adsr(n, 0.01, 0.3, 0.75, 0.15)
    return Fade(Filter(wave, "low", 900) * env, 0.002, 0.02)


def Placed(mono, pan=0.0):
    return Pan(mono, pan)
