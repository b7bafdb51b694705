"""The two music loops. Every note is mixed into a buffer of exactly the loop's length and whatever
rings past the end continues at the start, so the loop plays round without a seam."""


from synth import (Tone, Fm, Noise, Adsr, Decay, Lowpass, Highpass, Bandpass, Mix, NoteHz, Rng, Peak, Gain,
                   SoftClip)

RATE = 22050


class Loop:
    """A loop of whole bars at a tempo whose beat is a whole number of samples."""

    def __init__(self, beat_samples, bars):
        self.beat = beat_samples
        self.bars = bars
        self.buffer = [0.0] * (beat_samples * 4 * bars)

    def Seconds(self, beats):
        return beats * self.beat / RATE

    def At(self, bar, beat=0.0):
        return int(round((bar * 4 + beat) * self.beat))

    def Add(self, signal, bar, beat=0.0, gain=1.0):
        Mix(self.buffer, signal, self.At(bar, beat), gain, wrap=True)


def Pad(notes, seconds, detune=0.0018, brightness=1400):
    """A soft chord: each note as two slightly detuned triangles, slow attack and release."""
    voices = None
    for note in notes:
        hz = NoteHz(note)
        for d in (-detune, detune):
            v = Tone("triangle", hz * (1 + d), seconds, RATE, phase=0.25 + d * 50)
            voices = v if voices is None else [a + b for a, b in zip(voices, v)]
    voices = Lowpass(voices, RATE, brightness)
    return Adsr(voices, RATE, attack=0.45, decay=0.5, sustain=0.8, release=0.7)


def Pluck(note, seconds=0.7, index=1.6):
    hz = NoteHz(note)
    return Decay(Fm(hz, seconds, RATE, ratio=2.0, index=index, index_decay=9), RATE, seconds * 0.35)


# The menu theme: calm, 8 bars at about 88 BPM -----------------------------------------------------

MENU_CHORDS = [  # one chord a bar: root for the bass, notes for the pad, tones for the arpeggio
    ("F2", ["F3", "A3", "C4", "E4"], ["A4", "C5", "E5", "C5"]),
    ("G2", ["G3", "B3", "D4", "E4"], ["B4", "D5", "E5", "D5"]),
    ("E2", ["E3", "G3", "B3", "D4"], ["G4", "B4", "D5", "B4"]),
    ("A2", ["A3", "C4", "E4", "G4"], ["C5", "E5", "G5", "E5"]),
    ("F2", ["F3", "A3", "C4", "E4"], ["A4", "C5", "F5", "C5"]),
    ("G2", ["G3", "B3", "D4", "F4"], ["B4", "D5", "G5", "D5"]),
    ("C2", ["E3", "G3", "C4", "D4"], ["E5", "G5", "C6", "G5"]),
    ("A2", ["A3", "C4", "E4", "G4"], ["E5", "C5", "A4", "E4"]),
]

MENU_MELODY = [  # (bar, beat, note, beats) over the second half
    (4, 0, "A5", 1.5), (4, 1.5, "G5", 0.5), (4, 2, "E5", 2),
    (5, 0, "D5", 1.5), (5, 1.5, "E5", 0.5), (5, 2, "G5", 2),
    (6, 0, "E5", 1), (6, 1, "D5", 1), (6, 2, "C5", 2),
    (7, 0, "E5", 3),
]


def MenuTheme():
    loop = Loop(beat_samples=15000, bars=8)   # 88.2 BPM, 21.8 s
    rng = Rng(101)
    for bar, (root, pad, arp) in enumerate(MENU_CHORDS):
        loop.Add(Pad(pad, loop.Seconds(4.6)), bar, 0, 0.11)
        bass = Lowpass(Tone("triangle", NoteHz(root), loop.Seconds(3.8), RATE), RATE, 500)
        loop.Add(Adsr(bass, RATE, 0.03, 0.4, 0.6, 0.5), bar, 0, 0.34)
        for step in range(8):
            tone = arp[step % 4] if step < 4 else arp[(step + 1) % 4]
            loop.Add(Pluck(tone), bar, step * 0.5, 0.13 if step % 2 == 0 else 0.09)
        for step in range(8):
            shaker = Decay(Highpass(Noise(0.05, RATE, rng), RATE, 5000), RATE, 0.012)
            loop.Add(shaker, bar, step * 0.5 + 0.25, 0.05)
    for bar, beat, note, beats in MENU_MELODY:
        hz = NoteHz(note)
        voice = Tone("triangle", hz, loop.Seconds(beats) + 0.25, RATE, vibrato=0.004, vibrato_hz=5)
        voice = Mix(voice, Tone("sine", hz * 2, len(voice) / RATE, RATE), 0, 0.15)
        loop.Add(Adsr(voice, RATE, 0.04, 0.2, 0.7, 0.25), bar, beat, 0.15)
    return loop.buffer


# The in-game theme: driving, 16 bars at about 160 BPM -------------------------------------------

PLAY_CHORDS = [  # one chord every bar: bass root, pad notes, arpeggio tones
    ("A1", ["A3", "C4", "E4"], ["A4", "C5", "E5", "A5"]),
    ("F1", ["F3", "A3", "C4"], ["F4", "A4", "C5", "F5"]),
    ("C2", ["G3", "C4", "E4"], ["G4", "C5", "E5", "G5"]),
    ("G1", ["G3", "B3", "D4"], ["G4", "B4", "D5", "G5"]),
]

PLAY_LEAD = [  # (bar within the 4-bar phrase, beat, note, beats), played in bars 8-15
    (0, 0, "E5", 1), (0, 1, "A5", 1), (0, 2, "C6", 1.5), (0, 3.5, "B5", 0.5),
    (1, 0, "A5", 1.5), (1, 1.5, "F5", 0.5), (1, 2, "A5", 2),
    (2, 0, "G5", 1), (2, 1, "E5", 1), (2, 2, "G5", 1), (2, 3, "C6", 1),
    (3, 0, "B5", 2), (3, 2, "D6", 1), (3, 3, "B5", 1),
]


def Kick():
    body = Decay(Tone("sine", 150, 0.25, RATE, glide_to=45), RATE, 0.07, attack=0.0008)
    click = Decay(Highpass(Noise(0.006, RATE, Rng(1)), RATE, 3000), RATE, 0.0015)
    return Mix(body, click, 0, 0.4)


def Snare(rng):
    noise = Decay(Bandpass(Noise(0.2, RATE, rng), RATE, 2400, q=0.8), RATE, 0.05)
    tone = Decay(Tone("triangle", 190, 0.12, RATE, glide_to=150), RATE, 0.03)
    return Mix(noise, tone, 0, 0.5)


def Hat(rng, open_hat=False):
    return Decay(Highpass(Noise(0.12 if open_hat else 0.04, RATE, rng), RATE, 6500), RATE,
                 0.04 if open_hat else 0.01)


def PlayTheme():
    loop = Loop(beat_samples=8268, bars=16)   # 160.0 BPM, 24.0 s
    rng = Rng(202)
    kick, snares = Kick(), [Snare(rng) for _ in range(4)]
    for bar in range(16):
        root, pad, arp = PLAY_CHORDS[bar % 4]
        section = bar // 4          # 0 lighter, 1 full groove, 2 and 3 with the lead on top
        loop.Add(Pad(pad, loop.Seconds(4.3), brightness=1100 + 400 * section), bar, 0, 0.06)
        for beat in range(4):
            loop.Add(kick, bar, beat, 0.42)
            if beat in (1, 3):
                loop.Add(snares[(bar + beat) % 4], bar, beat, 0.24 if section == 0 else 0.32)
            loop.Add(Hat(rng, open_hat=(beat == 3 and bar % 2 == 1)), bar, beat + 0.5, 0.1)
            if section >= 2:
                loop.Add(Hat(rng), bar, beat + 0.25, 0.05)
                loop.Add(Hat(rng), bar, beat + 0.75, 0.05)
        for step in range(8):
            hz = NoteHz(root) * (2 if step % 2 == 1 else 1)
            bass = Tone("saw", hz, loop.Seconds(0.45), RATE)
            bass = Lowpass(Lowpass(bass, RATE, 700 + 250 * section), RATE, 1200)
            loop.Add(Adsr(bass, RATE, 0.004, 0.08, 0.6, 0.04), bar, step * 0.5, 0.3)
        for step in range(16):
            note = arp[(step * 3) % 4] if section == 3 else arp[step % 4]
            tone = Tone("square", NoteHz(note), loop.Seconds(0.22), RATE)
            tone = Lowpass(tone, RATE, 1800 + 400 * section)
            loop.Add(Adsr(tone, RATE, 0.002, 0.05, 0.4, 0.04), bar, step * 0.25, 0.03 if section == 0 else 0.045)
        if section >= 2:
            for phrase_bar, beat, note, beats in PLAY_LEAD:
                if phrase_bar != bar % 4:
                    continue
                hz = NoteHz(note)
                lead = Tone("saw", hz, loop.Seconds(beats) + 0.08, RATE, vibrato=0.005, vibrato_hz=6)
                lead = Mix(lead, Tone("square", hz * 1.003, len(lead) / RATE, RATE), 0, 0.5)
                lead = Lowpass(lead, RATE, 3200)
                loop.Add(Adsr(lead, RATE, 0.01, 0.1, 0.75, 0.08), bar, beat, 0.1)
    crash = Decay(Highpass(Noise(1.4, RATE, rng), RATE, 4000), RATE, 0.35)
    loop.Add(crash, 8, 0, 0.12)
    # A little saturation glues the mix and lifts it against the kick's peaks; being applied sample by
    # sample it keeps the loop seamless.
    return SoftClip(Gain(loop.buffer, 1 / Peak(loop.buffer)), drive=1.6)
