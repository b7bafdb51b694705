"""Signal building blocks for the music, on numpy arrays at 44.1 kHz: band-limited oscillators,
envelopes, filters (fixed and swept), stereo placement, and the loop-wide effects (reverb, echo,
side-chain pumping, bus filters) that treat the loop as a circle, so that what rings past the end
comes back in at the start and the loop has no seam. Mono signals are 1-D arrays, stereo ones
arrays of shape (2, n).
"""

import math

import numpy as np
from scipy.signal import lfilter, lfilter_zi

from synth import NoteHz  # noqa: F401 (the instruments take note names from here)

RATE = 44100
TAU = 2 * math.pi


def Frames(seconds):
    return int(round(seconds * RATE))


# Oscillators -------------------------------------------------------------------------------------

def Phase(hz, n, start=0.0):
    """The running phase in cycles (0..1) of a frequency, a number or an array of n values."""
    step = np.broadcast_to(np.asarray(hz, dtype=np.float64) / RATE, (n,))
    phase = start + np.concatenate([[0.0], np.cumsum(step[:-1])])
    return phase - np.floor(phase), step


def _Blep(t, dt):
    """The polynomial band-limited step correction at each wrap of the phase."""
    out = np.zeros_like(t)
    low = t < dt
    x = t[low] / dt[low]
    out[low] = 2 * x - x * x - 1
    high = t > 1 - dt
    x = (t[high] - 1) / dt[high]
    out[high] = x * x + 2 * x + 1
    return out


def Saw(hz, n, start=0.0):
    t, dt = Phase(hz, n, start)
    return 2 * t - 1 - _Blep(t, dt)


def Square(hz, n, start=0.0, width=0.5):
    t, dt = Phase(hz, n, start)
    t2 = (t + width) % 1.0
    return (2 * t - 1 - _Blep(t, dt)) - (2 * t2 - 1 - _Blep(t2, dt)) + (2 * width - 1)


def Triangle(hz, n, start=0.0):
    t, _ = Phase(hz, n, start)
    return 4 * np.abs(t - 0.5) - 1


def Sine(hz, n, start=0.0):
    t, _ = Phase(hz, n, start)
    return np.sin(TAU * t)


def Fm(hz, n, ratio=1.0, index=1.0, index_decay=4.0):
    """A sine carrier under a sine modulator whose depth decays: bells and electric pianos."""
    t = np.arange(n) / RATE
    depth = index * np.exp(-index_decay * t)
    return np.sin(TAU * hz * t + depth * np.sin(TAU * hz * ratio * t))


def Noise(n, rng):
    return rng.uniform(-1.0, 1.0, n)


def Glide(start_hz, end_hz, n, seconds):
    """A frequency falling (or rising) exponentially from one value toward another."""
    t = np.arange(n) / RATE
    return end_hz + (start_hz - end_hz) * np.exp(-t / seconds)


# Envelopes ---------------------------------------------------------------------------------------

def Adsr(n, attack=0.005, decay=0.1, sustain=0.7, release=0.1, hold=None):
    """Attack to 1, decay to the sustain level, hold (until the release, by default) and release to 0."""
    a, d, r = max(1, Frames(attack)), max(1, Frames(decay)), max(1, Frames(release))
    hold_end = n - r if hold is None else min(n - r, Frames(hold))
    hold_end = max(hold_end, 0)
    points = [0, a, a + d, max(a + d, hold_end), n]
    levels = [0.0, 1.0, sustain, sustain, 0.0]
    return np.interp(np.arange(n), points, levels)


def Decay(n, seconds, attack=0.002):
    t = np.arange(n) / RATE
    return np.minimum(1.0, t / max(attack, 1e-6)) * np.exp(-t / seconds)


def Fade(signal, fade_in=0.002, fade_out=0.01):
    out = np.array(signal, dtype=np.float64)
    n = out.shape[-1]
    i, o = min(n, max(1, Frames(fade_in))), min(n, max(1, Frames(fade_out)))
    out[..., :i] *= np.linspace(0, 1, i)
    out[..., n - o:] *= np.linspace(1, 0, o)
    return out


# Filters -----------------------------------------------------------------------------------------

def Biquad(kind, hz, q=0.7071, gain_db=0.0):
    """The coefficients (b, a) of an audio-cookbook biquad: low, high, band, peak, lowshelf, highshelf."""
    w = TAU * min(hz, RATE * 0.45) / RATE
    cos, alpha = math.cos(w), math.sin(w) / (2 * q)
    big = 10 ** (gain_db / 40)
    if kind == "low":
        b = [(1 - cos) / 2, 1 - cos, (1 - cos) / 2]
        a = [1 + alpha, -2 * cos, 1 - alpha]
    elif kind == "high":
        b = [(1 + cos) / 2, -(1 + cos), (1 + cos) / 2]
        a = [1 + alpha, -2 * cos, 1 - alpha]
    elif kind == "band":
        b = [alpha, 0.0, -alpha]
        a = [1 + alpha, -2 * cos, 1 - alpha]
    elif kind == "peak":
        b = [1 + alpha * big, -2 * cos, 1 - alpha * big]
        a = [1 + alpha / big, -2 * cos, 1 - alpha / big]
    elif kind in ("lowshelf", "highshelf"):
        s = 2 * math.sqrt(big) * alpha
        sign = 1 if kind == "lowshelf" else -1
        b = [big * ((big + 1) - sign * (big - 1) * cos + s), sign * 2 * big * ((big - 1) - sign * (big + 1) * cos),
             big * ((big + 1) - sign * (big - 1) * cos - s)]
        a = [(big + 1) + sign * (big - 1) * cos + s, -sign * 2 * ((big - 1) + sign * (big + 1) * cos),
             (big + 1) + sign * (big - 1) * cos - s]
    else:
        raise ValueError(kind)
    return np.array(b) / a[0], np.array(a) / a[0]


def Filter(signal, kind, hz, q=0.7071, gain_db=0.0):
    b, a = Biquad(kind, hz, q, gain_db)
    return lfilter(b, a, signal, axis=-1)


def Sweep(signal, kind, hz, q=0.7071, block=128):
    """A biquad whose frequency follows `hz` (an array as long as the signal), block by block."""
    out = np.empty_like(signal)
    state = None
    for start in range(0, len(signal), block):
        stop = min(len(signal), start + block)
        b, a = Biquad(kind, float(hz[start]), q)
        if state is None:
            state = lfilter_zi(b, a) * 0.0
        out[start:stop], state = lfilter(b, a, signal[start:stop], zi=state)
    return out


def CircularFilter(signal, kind, hz, q=0.7071, gain_db=0.0):
    """A biquad over a whole loop as if it had been playing round for ever: filtered twice through,
    the second pass kept, so the filter's state at the start is the one the end leaves."""
    n = signal.shape[-1]
    twice = np.concatenate([signal, signal], axis=-1)
    return Filter(twice, kind, hz, q, gain_db)[..., n:]


# Stereo and loop-wide effects ----------------------------------------------------------------------

def Pan(mono, pan=0.0, gain=1.0):
    """A mono signal placed between the speakers (-1 left, 1 right) at constant power."""
    angle = (pan + 1) * math.pi / 4
    return np.vstack([mono * math.cos(angle) * gain * math.sqrt(2), mono * math.sin(angle) * gain * math.sqrt(2)])


def Width(stereo, amount):
    """Widens (above 1) or narrows (below 1) a stereo signal by scaling its side."""
    mid = (stereo[0] + stereo[1]) / 2
    side = (stereo[0] - stereo[1]) / 2 * amount
    return np.vstack([mid + side, mid - side])


def CircularConvolve(stereo, impulse):
    """Each channel convolved round the loop with the impulse response's channel."""
    n = stereo.shape[1]
    out = np.empty_like(stereo)
    for c in range(2):
        response = np.zeros(n)
        length = min(n, impulse.shape[1])
        response[:length] = impulse[c, :length]
        out[c] = np.fft.irfft(np.fft.rfft(stereo[c]) * np.fft.rfft(response), n)
    return out


def Room(seconds, rng, predelay=0.02, brightness=6000.0, damping=3000.0):
    """A stereo reverb impulse: decorrelated noise decaying by 60 dB in `seconds`, darker as it goes."""
    n = Frames(seconds * 1.2)
    t = np.arange(n) / RATE
    decay = np.exp(-6.91 * t / seconds)
    channels = []
    for _ in range(2):
        tail = Noise(n, rng) * decay
        bright = Filter(tail, "low", brightness)
        dark = Filter(tail, "low", damping)
        mix = np.minimum(1.0, t / (seconds * 0.5))
        tail = bright * (1 - mix) + dark * mix
        tail = np.concatenate([np.zeros(Frames(predelay)), tail])
        channels.append(tail)
    impulse = np.vstack(channels)
    impulse[:, :Frames(predelay) + Frames(0.004)] *= np.linspace(0, 1, Frames(predelay) + Frames(0.004))
    return impulse / np.sqrt(np.sum(impulse ** 2) / 2)


def PingPong(stereo, delay_frames, feedback=0.4, repeats=6, tone=4000.0):
    """Echoes round the loop, alternating sides, each darker and quieter than the last."""
    mono = (stereo[0] + stereo[1]) / 2
    out = np.zeros_like(stereo)
    echo = mono
    for k in range(1, repeats + 1):
        echo = Filter(echo, "low", tone)
        shifted = np.roll(echo, k * delay_frames) * feedback ** k
        out[(k + 1) % 2] += shifted
    return out


def Pump(n, hits, depth=0.6, release=0.18):
    """The side-chain gain of a loop of n frames ducked at each frame in `hits` and recovering over
    `release` seconds (round the loop)."""
    gain = np.ones(n)
    length = Frames(release * 3)
    t = np.arange(length) / RATE
    dip = depth * np.exp(-t / release) * np.minimum(1.0, t / 0.004 + 0.3)
    for at in hits:
        idx = (at + np.arange(length)) % n
        gain[idx] = np.minimum(gain[idx], 1 - dip)
    return gain


def SoftClip(signal, knee=0.6, ceiling=0.85):
    """Leaves samples under `knee` as they are and rounds the rest off toward `ceiling`, sample by
    sample (so a loop stays seamless)."""
    out = np.array(signal, dtype=np.float64)
    over = np.abs(out) > knee
    room = ceiling - knee
    out[over] = np.sign(out[over]) * (knee + room * np.tanh((np.abs(out[over]) - knee) / room))
    return out
