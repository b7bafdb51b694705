"""The game's sound effects: short, dry and punchy. Each function returns an un-normalised signal at
the effect rate; make_sounds.py levels and writes them."""

import math

from synth import (Tone, Fm, Noise, Adsr, Decay, FadeEdges, Lowpass, Highpass, Bandpass, Mix,
                   SoftClip, LoopCrossfade, Silence, NoteHz, Rng, TAU)

RATE = 44100        # one-shot effects
LOOP_RATE = RATE    # the engine loop and the jet pass


def PickUp():
    """Item pick-up: a bright rising bell pair with a sparkle on top."""
    out = Silence(0.5, RATE)
    for at, note, length in ((0.0, "E6", 0.3), (0.07, "B6", 0.42)):
        hz = NoteHz(note)
        bell = Decay(Fm(hz, length, RATE, ratio=3.0, index=1.4, index_decay=14), RATE, length * 0.3)
        Mix(out, bell, int(at * RATE), 0.6)
        Mix(out, Decay(Tone("sine", hz * 2, length, RATE), RATE, 0.06), int(at * RATE), 0.15)
    return FadeEdges(out, RATE)


def Coin():
    """Coin pick-up: the classic two-step square-wave ding, short then ringing."""
    out = Silence(0.42, RATE)
    first = Adsr(Tone("square", NoteHz("B5"), 0.07, RATE), RATE, 0.002, 0.02, 0.8, 0.01)
    second = Decay(Tone("square", NoteHz("E6"), 0.35, RATE), RATE, 0.12)
    Mix(out, Lowpass(first, RATE, 6000), 0, 0.5)
    Mix(out, Lowpass(second, RATE, 6000), int(0.065 * RATE), 0.5)
    return FadeEdges(out, RATE)


def Button():
    """Button click: a short falling blip over a tiny noise tick."""
    rng = Rng(3)
    blip = Decay(Tone("sine", 1700, 0.07, RATE, glide_to=700), RATE, 0.018, attack=0.0008)
    tick = Decay(Highpass(Noise(0.01, RATE, rng), RATE, 2500), RATE, 0.002, attack=0.0002)
    out = Silence(0.08, RATE)
    Mix(out, blip, 0, 0.8)
    Mix(out, tick, 0, 0.5)
    return FadeEdges(out, RATE, 0.0005, 0.005)


def Crackle(seconds, rng, density, decay):
    """Electric crackle: sparse random clicks that thin out."""
    n = int(seconds * RATE)
    out = [0.0] * n
    i = 0
    while i < n:
        t = i / RATE
        if rng.random() < density * math.exp(-t / decay) / RATE * 60:
            length = rng.randint(20, 90)
            amp = rng.uniform(0.4, 1.0) * math.exp(-t / decay)
            for k in range(min(length, n - i)):
                out[i + k] += amp * rng.uniform(-1, 1) * (1 - k / length)
            i += length
        i += 1
    return Highpass(out, RATE, 1500)


def Emp2():
    """EMP pulse, low variant: a deep falling thump with buzzing crackle."""
    rng = Rng(21)
    out = Silence(1.0, RATE)
    thump = Decay(Tone("sine", 170, 0.9, RATE, glide_to=38), RATE, 0.28)
    buzz = Tone("saw", 110, 0.8, RATE)
    buzz = [b * (0.5 + 0.5 * math.sin(TAU * 31 * i / RATE)) for i, b in enumerate(buzz)]
    buzz = Decay(Bandpass(buzz, RATE, lambda t: 1800 - 1200 * t, q=3), RATE, 0.22)
    Mix(out, thump, 0, 1.0)
    Mix(out, buzz, 0, 0.7)
    Mix(out, Crackle(0.9, rng, 40, 0.35), 0, 0.5)
    return FadeEdges(SoftClip(out, 1.2), RATE, 0.001, 0.05)


def Emp3():
    """EMP pulse, the one fired from the item button: a quick charge, a boom and a ringing shimmer."""
    rng = Rng(31)
    out = Silence(1.15, RATE)
    charge = Adsr(Tone("triangle", 300, 0.13, RATE, glide_to=1600), RATE, 0.1, 0.02, 1.0, 0.01)
    Mix(out, charge, 0, 0.35)
    hit = int(0.12 * RATE)
    boom = Decay(Tone("sine", 220, 0.9, RATE, glide_to=45), RATE, 0.25)
    Mix(out, boom, hit, 1.0)
    ring = [math.sin(TAU * 1180 * i / RATE) * math.sin(TAU * 1365 * i / RATE) for i in range(int(0.9 * RATE))]
    Mix(out, Decay(ring, RATE, 0.25), hit, 0.35)
    burst = Decay(Lowpass(Noise(0.5, RATE, rng), RATE, lambda t: 5000 * math.exp(-t * 8) + 300), RATE, 0.09)
    Mix(out, burst, hit, 0.8)
    Mix(out, Crackle(0.8, rng, 30, 0.3), hit, 0.4)
    return FadeEdges(SoftClip(out, 1.3), RATE, 0.001, 0.05)


def Explosion():
    """Missile explosion: a hard noise crack, a falling low body and a short rumble. Dry, 0.6 s."""
    rng = Rng(8)
    out = Silence(0.65, RATE)
    crack = Decay(Noise(0.03, RATE, rng), RATE, 0.008, attack=0.0005)
    body = Decay(Lowpass(Noise(0.6, RATE, rng), RATE, lambda t: 4200 * math.exp(-t * 9) + 220), RATE, 0.13,
                 attack=0.001)
    sub = Decay(Tone("sine", 95, 0.45, RATE, glide_to=38), RATE, 0.12, attack=0.001)
    rumble = Decay(Lowpass(Noise(0.6, RATE, rng), RATE, 180), RATE, 0.2)
    Mix(out, crack, 0, 0.7)
    Mix(out, body, 0, 1.4)
    Mix(out, sub, 0, 1.0)
    Mix(out, rumble, 0, 1.6)
    return FadeEdges(SoftClip(out, 1.8), RATE, 0.0005, 0.06)


def Flare():
    """Flare launch: a small pop, then a rising hiss that fizzes and burns out."""
    rng = Rng(12)
    out = Silence(0.85, RATE)
    pop = Decay(Tone("sine", 260, 0.08, RATE, glide_to=90), RATE, 0.025)
    Mix(out, pop, 0, 0.45)
    hiss = Bandpass(Noise(0.8, RATE, rng), RATE, lambda t: 900 + 4200 * min(1.0, t / 0.35), q=1.3)
    fizz = [h * (0.65 + 0.35 * math.sin(TAU * 37 * i / RATE) * rng.uniform(0.5, 1)) for i, h in enumerate(hiss)]
    fizz = Adsr(fizz, RATE, attack=0.06, decay=0.25, sustain=0.45, release=0.45)
    Mix(out, fizz, int(0.02 * RATE), 1.0)
    return FadeEdges(out, RATE, 0.001, 0.08)


def AirEffect():
    """The results panel swish: a quick rising breath of filtered noise, 0.25 s."""
    rng = Rng(5)
    swish = Bandpass(Noise(0.25, RATE, rng), RATE, lambda t: 600 + 3400 * (t / 0.25) ** 1.5, q=1.6)
    env = [math.sin(math.pi * min(1.0, (i / RATE) / 0.25)) ** 2 for i in range(len(swish))]
    out = [s * e for s, e in zip(swish, env)]
    return FadeEdges(out, RATE, 0.001, 0.01)


def GameOver():
    """Game-over sting: three falling notes and a long low one that wobbles down, over a soft hit."""
    rng = Rng(9)
    out = Silence(2.1, RATE)
    beat = 0.22
    notes = [("G4", 0, beat), ("F#4", beat, beat), ("F4", 2 * beat, beat), ("E4", 3 * beat, 1.3)]
    for i, (note, at, length) in enumerate(notes):
        hz = NoteHz(note)
        last = i == len(notes) - 1
        voice = Tone("saw", hz, length, RATE, vibrato=0.012 if last else 0.0, vibrato_hz=5.5,
                     glide_to=hz * 0.94 if last else None)
        voice = Mix(voice, Tone("square", hz / 2, length, RATE), 0, 0.35)
        voice = Lowpass(voice, RATE, lambda t, last=last: 1800 * (math.exp(-t * 1.6) if last else 1) + 400)
        voice = Adsr(voice, RATE, 0.01, 0.08, 0.75, 0.3 if last else 0.04)
        Mix(out, voice, int(at * RATE), 0.5)
    hit = Decay(Lowpass(Noise(0.4, RATE, rng), RATE, 900), RATE, 0.08)
    Mix(out, hit, 0, 0.5)
    Mix(out, Decay(Tone("sine", 98, 0.5, RATE, glide_to=60), RATE, 0.15), 0, 0.3)
    return FadeEdges(out, RATE, 0.001, 0.1)


def EngineLoop():
    """The jet's engine drone, 2 s, loopable: deep roar, a hiss band and a steady turbine whine.

    Noise is cross-faded across the seam; every tone completes whole cycles in the loop."""
    rng = Rng(44)
    loop, fade = 2.0, 0.25
    total = loop + fade
    roar = Lowpass(Lowpass(Noise(total, LOOP_RATE, rng), LOOP_RATE, 420), LOOP_RATE, 650)
    hiss = Bandpass(Noise(total, LOOP_RATE, rng), LOOP_RATE, 2600, q=1.2)
    bed = [r * 3.2 + h * 0.22 for r, h in zip(roar, hiss)]
    bed = LoopCrossfade(bed, LOOP_RATE, fade)
    n = len(bed)
    for i in range(n):
        t = i / LOOP_RATE
        wobble = 1 + 0.25 * math.sin(TAU * 1.5 * t)    # 3 wobbles per loop
        bed[i] += 0.05 * wobble * math.sin(TAU * 1250 * t) + 0.025 * math.sin(TAU * 2500.5 * t)
        bed[i] += 0.10 * math.sin(TAU * 82 * t)
    return bed


def JetPass():
    """A jet passing by, 2 s: a swelling roar whose pitch falls as it goes, silent at both ends so it
    also loops cleanly."""
    rng = Rng(52)
    seconds = 2.0
    n = int(seconds * LOOP_RATE)
    centre = lambda t: 2600 * math.exp(-1.1 * t) + 350
    roar = Bandpass(Noise(seconds, LOOP_RATE, rng), LOOP_RATE, centre, q=0.9)
    whine = Tone("sine", 1900, seconds, LOOP_RATE, glide_to=1250)
    env = [math.exp(-((i / LOOP_RATE - 0.85) / 0.38) ** 2) for i in range(n)]
    out = [(r * 1.0 + w * 0.06) * e for r, w, e in zip(roar, whine, env)]
    return FadeEdges(out, LOOP_RATE, 0.05, 0.05)
