"""The two music tracks, composed here note by note and rendered as loops: every note is mixed into
stems exactly the loop's length, and whatever rings past the end (a note, the reverb, an echo)
continues at the start, so a track plays round without a seam.

  BGM     the menu: calm, 90 BPM in D major, 40 bars (106.7 s): an opening of pads and electric
          piano, the theme on a breathy flute over a soft groove, the theme again fuller with a bell
          answering it, a bridge on other chords with the drums at half time, the theme a last time
          with everything, and a closing that thins out into the opening.
  Ingame  the play: driving, 150 BPM in A minor, 64 bars (102.4 s): an opening that builds over
          eight bars, the theme on a saw lead over four-on-the-floor drums and a pumping bass, a
          second theme over new chords, a break without drums where a bell recalls the theme and the
          drums build back, the theme again an octave higher with a counter-line, and a closing
          phrase that thins into the opening. Its second mix, the lift, adds sixteenth hats, open
          hats, claps, a sixteenth arpeggio, the lead doubled an octave up and a kick through the
          break: the same piece, livelier, for when a play gets frantic. The game switches between
          the two on a bar line.

Each track function returns its stems and its mixes: for every mix, the stems' levels. music.Render
mixes them down through the loop's reverb and echo.
"""

import numpy as np

import instruments as ins
from dsp import (RATE, Frames, Pan, Filter, CircularFilter, CircularConvolve, Room, PingPong, Pump, Width)


class Loop:
    """A loop of whole bars of 4 beats at a tempo whose beat is a whole number of frames, holding one
    stereo stem per part."""

    def __init__(self, beat_frames, bars):
        self.beat = beat_frames
        self.bar = 4 * beat_frames
        self.bars = bars
        self.frames = bars * self.bar
        self.stems = {}

    def At(self, bar, beat=0.0):
        return int(round(bar * self.bar + beat * self.beat)) % self.frames

    def Seconds(self, beats):
        return beats * self.beat / RATE

    def Add(self, stem, signal, bar, beat=0.0, gain=1.0, pan=0.0):
        if signal.ndim == 1:
            signal = Pan(signal, pan)
        buffer = self.stems.setdefault(stem, np.zeros((2, self.frames)))
        at = self.At(bar, beat)
        length = signal.shape[1]
        first = min(length, self.frames - at)
        buffer[:, at:at + first] += signal[:, :first] * gain
        if length > first:
            buffer[:, :length - first] += signal[:, first:] * gain

    def Stem(self, stem):
        return self.stems.setdefault(stem, np.zeros((2, self.frames)))


class Track:
    """A rendered loop and how to mix it: per mix the level of each stem, and the loop-wide effects."""

    def __init__(self, loop, mixes, sends, echo_sends, pumped, pump_hits, room_seconds, echo_beats,
                 reverb_level=1.0, echo_feedback=0.35, bass_db=0.0, air_db=0.0, seed=0):
        self.loop = loop
        self.mixes = mixes
        self.sends = sends
        self.echo_sends = echo_sends
        self.pumped = pumped
        self.pump_hits = pump_hits
        self.room_seconds = room_seconds
        self.echo_beats = echo_beats
        self.reverb_level = reverb_level
        self.echo_feedback = echo_feedback
        self.bass_db = bass_db    # the mix's shelves: under 120 Hz, and over 5 kHz
        self.air_db = air_db
        self.seed = seed

    def Render(self, mix):
        """The un-levelled stereo mixdown of one mix."""
        loop, levels = self.loop, self.mixes[mix]
        pump = Pump(loop.frames, self.pump_hits, depth=0.55, release=0.11) if self.pump_hits else None
        dry = np.zeros((2, loop.frames))
        wet = np.zeros((2, loop.frames))
        echo = np.zeros((2, loop.frames))
        for name, level in levels.items():
            if level == 0 or name not in loop.stems:
                continue
            stem = loop.stems[name] * level
            if pump is not None and name in self.pumped:
                stem = stem * pump
            dry += stem
            wet += stem * self.sends.get(name, 0.0)
            echo += stem * self.echo_sends.get(name, 0.0)
        room = Room(self.room_seconds, np.random.default_rng(self.seed + 99))
        wet = CircularConvolve(CircularFilter(wet, "high", 250), room) * self.reverb_level
        delay = int(round(self.echo_beats * loop.beat))
        out = dry + wet + PingPong(echo, delay, feedback=self.echo_feedback, repeats=5, tone=3500)
        out = CircularFilter(out, "high", 25)
        if self.bass_db:
            out = CircularFilter(out, "lowshelf", 120, gain_db=self.bass_db)
        if self.air_db:
            out = CircularFilter(out, "highshelf", 5000, gain_db=self.air_db)
        return out


# The menu: calm, 90 BPM in D major -----------------------------------------------------------------

MENU_CHORDS = {  # bass root, voicing (pad and piano)
    "Dmaj9": ("D2", ["F#3", "A3", "C#4", "E4"]),
    "Bm9": ("B1", ["A3", "C#4", "D4", "F#4"]),
    "Gmaj9": ("G1", ["F#3", "A3", "B3", "D4"]),
    "A6sus": ("A1", ["A3", "D4", "E4", "F#4"]),
    "F#m7": ("F#2", ["A3", "C#4", "E4", "F#4"]),
    "Asus": ("A1", ["G3", "A3", "D4", "E4"]),
    "A": ("A1", ["G3", "A3", "C#4", "E4"]),
    "Em9": ("E2", ["G3", "B3", "D4", "F#4"]),
    "Gmaj7": ("G1", ["F#3", "B3", "D4", "G4"]),
    "D/F#": ("F#2", ["A3", "D4", "E4", "F#4"]),
    "Bm7": ("B1", ["A3", "B3", "D4", "F#4"]),
}

MENU_FORM = (  # section, first bar, chords one a bar
    ("intro", 0, ["Dmaj9", "Bm9", "Gmaj9", "A6sus"]),
    ("a1", 4, ["Dmaj9", "Bm9", "Gmaj9", "A6sus", "Dmaj9", "F#m7", "Gmaj9", "Asus"]),
    ("a2", 12, ["Dmaj9", "Bm9", "Gmaj9", "A6sus", "Dmaj9", "F#m7", "Gmaj9", "Asus"]),
    ("bridge", 20, ["Em9", "F#m7", "Gmaj7", "D/F#", "Em9", "F#m7", "Bm7", "Asus"]),
    ("a3", 28, ["Dmaj9", "Bm9", "Gmaj9", "A6sus", "Dmaj9", "F#m7", "Gmaj9", "Asus"]),
    ("outro", 36, ["Gmaj9", "A6sus", "Gmaj9", "Asus"]),
)

MENU_THEME = [  # (bar of the phrase, beat, note, beats)
    (0, 0, "F#5", 1.5), (0, 1.5, "E5", 0.5), (0, 2, "D5", 1), (0, 3, "A4", 1),
    (1, 0, "B4", 1), (1, 1, "C#5", 0.5), (1, 1.5, "D5", 0.5), (1, 2, "F#5", 2),
    (2, 0, "G5", 1.5), (2, 1.5, "F#5", 0.5), (2, 2, "E5", 1), (2, 3, "D5", 1),
    (3, 0, "E5", 2.5), (3, 2.5, "F#5", 0.5), (3, 3, "E5", 1),
    (4, 0, "F#5", 1.5), (4, 1.5, "E5", 0.5), (4, 2, "D5", 1), (4, 3, "A5", 1),
    (5, 0, "A5", 1), (5, 1, "F#5", 0.5), (5, 1.5, "E5", 0.5), (5, 2, "C#5", 2),
    (6, 0, "B4", 1), (6, 1, "D5", 1), (6, 2, "G5", 1), (6, 3, "F#5", 1),
    (7, 0, "E5", 2), (7, 2, "D5", 0.5), (7, 2.5, "C#5", 0.5), (7, 3, "E5", 1),
]

MENU_THEME_ANSWER = MENU_THEME[:15] + [  # the second time: it climbs and comes home to D
    (4, 0, "F#5", 1), (4, 1, "A5", 1), (4, 2, "B5", 1), (4, 3, "A5", 1),
    (5, 0, "C#6", 1.5), (5, 1.5, "B5", 0.5), (5, 2, "A5", 2),
    (6, 0, "B5", 1), (6, 1, "A5", 0.5), (6, 1.5, "G5", 0.5), (6, 2, "F#5", 1), (6, 3, "E5", 1),
    (7, 0, "E5", 1.5), (7, 1.5, "F#5", 0.5), (7, 2, "D5", 2),
]

MENU_BRIDGE = [
    (0, 0, "B4", 1.5), (0, 1.5, "D5", 0.5), (0, 2, "E5", 2),
    (1, 0, "C#5", 1.5), (1, 1.5, "E5", 0.5), (1, 2, "F#5", 2),
    (2, 0, "D5", 1), (2, 1, "F#5", 1), (2, 2, "B5", 2),
    (3, 0, "A5", 3), (3, 3, "F#5", 1),
    (4, 0, "G5", 1.5), (4, 1.5, "F#5", 0.5), (4, 2, "E5", 1), (4, 3, "B4", 1),
    (5, 0, "C#5", 1), (5, 1, "E5", 1), (5, 2, "A5", 2),
    (6, 0, "F#5", 1.5), (6, 1.5, "E5", 0.5), (6, 2, "D5", 1), (6, 3, "B4", 1),
    (7, 0, "C#5", 2), (7, 2, "E5", 2),
]

MENU_BELL_ANSWER = [  # the bell's reply in the gaps of the theme's second time
    (0, 3, "A5", 1), (1, 3, "F#5", 1), (2, 3, "B5", 1), (3, 3.5, "A5", 0.5),
    (5, 3, "E6", 1), (7, 3, "F#6", 1),
]


def Octave(note, up):
    return note[:-1] + str(int(note[-1]) + up)


def MenuTheme():
    loop = Loop(beat_frames=29400, bars=40)   # 90 BPM, 106.7 s
    rng = np.random.default_rng(1901)
    kick = ins.Kick(rng, punch=0.5, length=0.4, low=48)
    snare = ins.Snare(rng, tone=180, snap=0.6)
    rims = [ins.Rim(rng) for _ in range(4)]
    shakers = [ins.Shaker(rng) for _ in range(8)]
    hats = [ins.Hat(rng, tone=7000) for _ in range(4)]
    swing = 0.07  # beats the off sixteenths lag
    for section, first, chords in MENU_FORM:
        for i, name in enumerate(chords):
            bar = first + i
            root, voicing = MENU_CHORDS[name]
            calm = section in ("intro", "outro")
            # The pad under everything, brighter in the bridge.
            pad_gain = 0.9 if calm else 0.55 if section != "bridge" else 0.75
            loop.Add("pad", ins.Pad(voicing, loop.Seconds(4.6), cutoff=2600 if section != "bridge" else 3400,
                                    attack=0.5, release=1.1, rng=rng), bar, 0, pad_gain)
            # Piano: arpeggios where it is calm, a syncopated comping where the groove plays.
            if calm or section == "bridge":
                pattern = [voicing[0], voicing[1], voicing[2], voicing[3], Octave(voicing[1], 1), voicing[3],
                           voicing[2], voicing[1]]
                for step, note in enumerate(pattern):
                    loop.Add("piano", ins.ElectricPiano(note, loop.Seconds(1.6), 1.1), bar, step * 0.5,
                             (0.16 if step % 2 == 0 else 0.12) * (1.8 if calm else 1.2), pan=-0.35 + 0.1 * (step % 4))
            else:
                for beat, length, gain in ((0, 1.4, 0.22), (1.5, 0.9, 0.15), (2.5, 1.4, 0.18)):
                    for k, note in enumerate(voicing):
                        loop.Add("piano", ins.ElectricPiano(note, loop.Seconds(length), 1.2), bar, beat + 0.008 * k,
                                 gain * 1.3, pan=-0.25 + 0.15 * k)
            # Bass: a long root and its answer where the groove plays, whole notes in the bridge.
            if section in ("a1", "a2", "a3"):
                loop.Add("bass", ins.SoftBass(root, loop.Seconds(2.4)), bar, 0, 0.5)
                answer = Octave(root, 1) if i % 2 == 0 else root
                loop.Add("bass", ins.SoftBass(answer, loop.Seconds(1.4)), bar, 2.5, 0.4)
            elif section == "bridge" or (section == "outro" and i < 2) or (section == "intro" and i >= 2):
                loop.Add("bass", ins.SoftBass(root, loop.Seconds(3.8)), bar, 0, 0.45 if section == "bridge" else 0.3)
            # Drums.
            if section in ("a1", "a2", "a3"):
                for beat in (0, 2.5) if section == "a1" else (0, 1.75, 2.5):
                    loop.Add("kick", kick, bar, beat, 0.6 if beat == 0 else 0.45)
                for beat in (1, 3):
                    if section == "a1":
                        loop.Add("perc", rims[(bar + beat) % 4], bar, beat, 0.5, pan=0.1)
                    else:
                        loop.Add("snare", snare, bar, beat, 0.45)
                for step in range(16):
                    beat = step * 0.25 + (swing if step % 2 == 1 else 0)
                    loop.Add("shaker", shakers[(bar * 16 + step) % 8], bar, beat, 0.34 if step % 2 == 0 else 0.22, pan=0.3)
                if section != "a1":
                    for step in range(8):
                        loop.Add("hats", hats[step % 4], bar, step * 0.5 + (swing * 2 if step % 2 else 0),
                                 0.28 if step % 2 else 0.16, pan=-0.2)
            elif section == "bridge":
                loop.Add("kick", kick, bar, 0, 0.5)
                loop.Add("perc", rims[bar % 4], bar, 3, 0.4, pan=0.1)
                for step in range(8):
                    loop.Add("shaker", shakers[(bar * 8 + step) % 8], bar, step * 0.5 + 0.25, 0.24, pan=0.3)
            elif section == "outro" and i == 0:
                loop.Add("kick", kick, bar, 0, 0.45)
    # Melodies: the flute's theme, its answer, the bridge, the theme with the bell an octave up.
    for first, phrase, gain in ((4, MENU_THEME, 0.34), (12, MENU_THEME_ANSWER, 0.36), (20, MENU_BRIDGE, 0.3),
                                (28, MENU_THEME, 0.38)):
        for bar, beat, note, beats in phrase:
            loop.Add("melody", ins.Flute(note, loop.Seconds(beats) + 0.12), first + bar, beat, gain, pan=0.05)
            if first == 28:
                loop.Add("bell", ins.Bell(Octave(note, 1), loop.Seconds(beats) + 0.6), first + bar, beat, 0.06, pan=0.3)
    for bar, beat, note, beats in MENU_BELL_ANSWER:
        loop.Add("bell", ins.Bell(note, loop.Seconds(beats) + 1.2), 12 + bar, beat, 0.14, pan=-0.4)
        loop.Add("bell", ins.Bell(note, loop.Seconds(beats) + 1.2), 16 + bar, beat, 0.12, pan=0.4)
    # The theme's last return opens with a soft crash over a swell.
    loop.Add("fx", ins.Riser(rng, loop.Seconds(8), top=6000), 26, 0, 0.09)
    loop.Add("fx", ins.Crash(rng, 3.0), 28, 0, 0.12)
    mixes = [{"pad": 1.0, "piano": 1.0, "bass": 1.0, "kick": 1.0, "snare": 0.9, "perc": 1.0, "shaker": 1.0,
              "hats": 1.0, "melody": 1.0, "bell": 1.0, "fx": 1.0}]
    return Track(loop, mixes, sends={"pad": 0.35, "piano": 0.4, "melody": 0.45, "bell": 0.6, "snare": 0.25,
                                     "perc": 0.3, "fx": 0.5},
                 echo_sends={"melody": 0.18, "bell": 0.25}, pumped=set(), pump_hits=[], room_seconds=2.6,
                 echo_beats=0.75, reverb_level=0.55, echo_feedback=0.35, bass_db=-2.0, air_db=3.0, seed=1)


# The play: driving, 150 BPM in A minor --------------------------------------------------------------

PLAY_CHORDS = {  # bass root, pad voicing
    "Am": ("A2", ["A3", "C4", "E4"]),
    "F": ("F2", ["A3", "C4", "F4"]),
    "C": ("C3", ["G3", "C4", "E4"]),
    "G": ("G2", ["G3", "B3", "D4"]),
    "Dm": ("D3", ["A3", "D4", "F4"]),
    "E": ("E2", ["G#3", "B3", "E4"]),
    "Fmaj7": ("F2", ["A3", "C4", "E4", "F4"]),
    "G6": ("G2", ["G3", "B3", "E4"]),
    "Em7": ("E2", ["G3", "B3", "D4", "E4"]),
    "Am9": ("A2", ["A3", "B3", "C4", "E4"]),
    "Asus2": ("A2", ["A3", "B3", "E4"]),
}

THEME_CHORDS = ["Am", "F", "C", "G", "Am", "F", "C", "G"]
PLAY_FORM = (
    ("intro", 0, THEME_CHORDS),
    ("a", 8, THEME_CHORDS + THEME_CHORDS),
    ("b", 24, ["Dm", "F", "G", "Am", "Dm", "F", "G", "E"]),
    ("break", 32, ["Fmaj7", "G6", "Em7", "Am9", "Fmaj7", "G", "Asus2", "E"]),
    ("a2", 40, THEME_CHORDS + THEME_CHORDS),
    ("outro", 56, THEME_CHORDS),
)

PLAY_THEME = [
    (0, 0, "A4", 0.5), (0, 0.5, "C5", 0.5), (0, 1, "E5", 0.5), (0, 1.5, "A5", 1), (0, 2.5, "G5", 0.5), (0, 3, "E5", 1),
    (1, 0, "F5", 1.5), (1, 1.5, "E5", 0.5), (1, 2, "C5", 1), (1, 3, "A4", 1),
    (2, 0, "G4", 0.5), (2, 0.5, "C5", 0.5), (2, 1, "E5", 0.5), (2, 1.5, "G5", 1), (2, 2.5, "F5", 0.5), (2, 3, "E5", 1),
    (3, 0, "D5", 1.5), (3, 1.5, "E5", 0.5), (3, 2, "D5", 1), (3, 3, "B4", 1),
    (4, 0, "A4", 0.5), (4, 0.5, "C5", 0.5), (4, 1, "E5", 0.5), (4, 1.5, "A5", 1), (4, 2.5, "B5", 0.5), (4, 3, "C6", 1),
    (5, 0, "C6", 1), (5, 1, "B5", 0.5), (5, 1.5, "A5", 0.5), (5, 2, "F5", 2),
    (6, 0, "G5", 1), (6, 1, "E5", 0.5), (6, 1.5, "G5", 0.5), (6, 2, "C6", 1), (6, 3, "B5", 1),
    (7, 0, "B5", 1.5), (7, 1.5, "A5", 0.5), (7, 2, "G5", 1), (7, 3, "E5", 1),
]

PLAY_THEME_ANSWER = PLAY_THEME[:22] + [
    (4, 0, "E5", 0.5), (4, 0.5, "A5", 0.5), (4, 1, "C6", 1), (4, 2, "B5", 0.5), (4, 2.5, "A5", 0.5), (4, 3, "E6", 1),
    (5, 0, "D6", 1.5), (5, 1.5, "C6", 0.5), (5, 2, "A5", 1), (5, 3, "F5", 1),
    (6, 0, "E5", 0.5), (6, 0.5, "G5", 0.5), (6, 1, "C6", 1), (6, 2, "D6", 1), (6, 3, "E6", 1),
    (7, 0, "D6", 2), (7, 2, "B5", 1), (7, 3, "G5", 1),
]

PLAY_SECOND = [
    (0, 0, "D5", 1), (0, 1, "F5", 1), (0, 2, "A5", 1.5), (0, 3.5, "G5", 0.5),
    (1, 0, "A5", 1), (1, 1, "C6", 1), (1, 2, "A5", 1), (1, 3, "F5", 1),
    (2, 0, "G5", 1.5), (2, 1.5, "A5", 0.5), (2, 2, "B5", 1), (2, 3, "D6", 1),
    (3, 0, "C6", 3), (3, 3, "B5", 1),
    (4, 0, "A5", 1), (4, 1, "F5", 0.5), (4, 1.5, "A5", 0.5), (4, 2, "D6", 2),
    (5, 0, "C6", 1), (5, 1, "A5", 0.5), (5, 1.5, "C6", 0.5), (5, 2, "E6", 1), (5, 3, "C6", 1),
    (6, 0, "D6", 1.5), (6, 1.5, "C6", 0.5), (6, 2, "B5", 1), (6, 3, "G5", 1),
    (7, 0, "G#5", 2), (7, 2, "B5", 2),
]

PLAY_BREAK_BELL = [
    (0, 0, "E5", 2), (0, 2, "C5", 2), (1, 0, "D5", 2), (1, 2, "B4", 2),
    (2, 0, "G5", 3), (2, 3, "E5", 1), (3, 0, "A5", 4),
    (4, 0, "C6", 2), (4, 2, "A5", 2), (5, 0, "B5", 2), (5, 2, "G5", 2),
    (6, 0, "E5", 2), (6, 2, "B5", 2), (7, 0, "G#5", 4),
]

PLAY_CLOSE = [
    (0, 0, "E5", 1), (0, 1, "A5", 1), (0, 2, "C6", 1), (0, 3, "B5", 1),
    (1, 0, "A5", 2), (1, 2, "F5", 2),
    (2, 0, "G5", 1), (2, 1, "E5", 1), (2, 2, "C5", 1), (2, 3, "E5", 1),
    (3, 0, "D5", 3), (3, 3, "B4", 1),
]


def Arpeggio(voicing, up=1):
    notes = [Octave(n, up) for n in voicing]
    if len(notes) == 3:
        notes.append(Octave(voicing[0], up + 1))
    return notes + notes[-2:0:-1]


def PlayTheme():
    loop = Loop(beat_frames=17640, bars=64)   # 150 BPM, 102.4 s
    rng = np.random.default_rng(2602)
    kick = ins.Kick(rng, punch=1.0)
    dark_kick = Filter(kick, "low", 900)
    snares = [ins.Snare(rng) for _ in range(4)]
    claps = [ins.Clap(rng) for _ in range(4)]
    hats = [ins.Hat(rng) for _ in range(8)]
    open_hats = [ins.Hat(rng, open_hat=True) for _ in range(2)]
    toms = [ins.Tom(rng, hz) for hz in (180.0, 140.0, 110.0, 85.0)]
    kick_hits = []
    for section, first, chords in PLAY_FORM:
        for i, name in enumerate(chords):
            bar = first + i
            root, voicing = PLAY_CHORDS[name]
            groove = section in ("a", "b", "a2", "outro")
            building = section == "intro" and i >= 4
            # Kick: four on the floor, darker in the opening's first half, none in the break (the lift keeps it).
            if section != "break":
                for beat in range(4):
                    loop.Add("kick", dark_kick if section == "intro" and i < 4 else kick, bar, beat, 0.85)
                    kick_hits.append(loop.At(bar, beat))
            else:
                for beat in range(4):
                    loop.Add("lift_kick", kick, bar, beat, 0.9 if i < 6 else 1.0)
            # Snare and clap on two and four.
            if groove or building:
                for beat in (1, 3):
                    loop.Add("snare", snares[(bar + beat) % 4], bar, beat, 0.8)
                    loop.Add("lift_clap", claps[(bar + beat) % 4], bar, beat + 0.01, 0.6, pan=0.15)
            # Hats: eighths off the beat, sixteenths in the lift.
            for step in range(8):
                if step % 2 == 1:
                    quiet = section == "intro" and i < 4
                    loop.Add("hats", hats[(bar + step) % 8], bar, step * 0.5, 0.3 if quiet else 0.45, pan=0.25)
            if section != "break" or i >= 4:
                for step in range(16):
                    if step % 4 != 2:
                        loop.Add("lift_hats", hats[(bar * 3 + step) % 8], bar, step * 0.25,
                                 0.22 if step % 2 else 0.14, pan=-0.3)
                for beat in range(4):
                    loop.Add("lift_open", open_hats[beat % 2], bar, beat + 0.5, 0.22, pan=0.35)
            if groove and i % 2 == 1:
                loop.Add("hats", open_hats[bar % 2], bar, 3.5, 0.3, pan=0.3)
            # Bass: eighths on the root, jumping the octave in the grooves; long notes in the break.
            if section == "break":
                loop.Add("bass", ins.Bass(root, loop.Seconds(3.9), cutoff=350, env_amount=400, drive=1.2), bar, 0, 0.55)
                for step in range(8):
                    loop.Add("lift_bass", ins.Bass(root, loop.Seconds(0.45), cutoff=500, env_amount=900), bar,
                             step * 0.5, 0.35)
            else:
                for step in range(8):
                    note = Octave(root, 1) if groove and step % 2 == 1 else root
                    dark = section == "intro" and i < 4
                    loop.Add("bass", ins.Bass(note, loop.Seconds(0.45), cutoff=260 if dark else 520,
                                              env_amount=300 if dark else 1500), bar, step * 0.5, 0.45)
            # Pad, and in the grooves the chord stabs.
            pad_gain = 0.5 if section == "break" else 0.32
            loop.Add("pad", ins.Pad(voicing, loop.Seconds(4.3), cutoff=1400 if section != "break" else 1000,
                                    attack=0.25 if section != "break" else 0.8, release=0.5, rng=rng), bar, 0, pad_gain)
            if groove:
                for beat, length in ((0, 0.6), (0.75, 0.4), (1.5, 0.4), (2.5, 0.6), (3.25, 0.4)):
                    for note in voicing:
                        loop.Add("stabs", ins.SuperSaw(Octave(note, 1), loop.Seconds(length), voices=5, cutoff=3200,
                                                       attack=0.003, decay=0.08, sustain=0.5, release=0.06, rng=rng),
                                 bar, beat, 0.16)
            # Arpeggio: in the second theme, the break and the opening's build; everywhere in the lift.
            notes = Arpeggio(voicing)
            for step in range(16):
                pluck = ins.Pluck(notes[step % len(notes)], loop.Seconds(0.4), cutoff=3000, decay=0.12)
                pan = -0.5 if step % 2 == 0 else 0.5
                if section in ("b", "break") or building:
                    loop.Add("arp", pluck, bar, step * 0.25, 0.16 if section != "break" else 0.13, pan=pan)
                else:
                    loop.Add("lift_arp", pluck, bar, step * 0.25, 0.13, pan=pan)
            # Crashes at the sections, fills before them.
            if i == 0 and section in ("a", "b", "a2", "outro"):
                loop.Add("fx", ins.Crash(rng), bar, 0, 0.28)
            if section in ("a", "a2") and i in (7, 15) or section == "b" and i == 7:
                for k, beat in enumerate((3.0, 3.25, 3.5, 3.75)):
                    loop.Add("lift_toms", toms[k], bar, beat, 0.6, pan=-0.4 + 0.27 * k)
                    loop.Add("snare", snares[k], bar, beat, 0.35 + 0.1 * k)
        if section == "intro":
            loop.Add("fx", ins.Riser(rng, loop.Seconds(8)), 6, 0, 0.16)
            for k in range(8):
                loop.Add("snare", snares[k % 4], 7, 2 + k * 0.25, 0.2 + 0.05 * k)
        if section == "break":
            loop.Add("fx", ins.Riser(rng, loop.Seconds(8)), 38, 0, 0.2)
            for k in range(16):
                loop.Add("snare", snares[k % 4], 39, k * 0.25, 0.12 + 0.03 * k)
            # The drop into the break: a low boom.
            boom = ins.Kick(rng, punch=0.3, length=1.5, low=36)
            loop.Add("kick", boom, 32, 0, 0.8)
    # Melodies.
    for first, phrase, gain, octave in ((8, PLAY_THEME, 0.3, 0), (16, PLAY_THEME_ANSWER, 0.3, 0),
                                        (24, PLAY_SECOND, 0.28, 0), (40, PLAY_THEME, 0.28, 0),
                                        (48, PLAY_THEME_ANSWER, 0.28, 0), (56, PLAY_CLOSE, 0.28, 0)):
        for bar, beat, note, beats in phrase:
            lead = ins.Lead(note, loop.Seconds(beats) + 0.05, cutoff=3400)
            loop.Add("lead", lead, first + bar, beat, gain * 1.15)
            loop.Add("lift_lead", ins.Lead(Octave(note, 1), loop.Seconds(beats) + 0.05, cutoff=5000, detune=0.006),
                     first + bar, beat, 0.09, pan=0.2)
            if first >= 40 and first < 56:  # the return doubles an octave up in the main mix too
                loop.Add("lead", ins.Pluck(Octave(note, 1), loop.Seconds(min(beats, 1.0)) + 0.2, cutoff=4000, decay=0.2),
                         first + bar, beat, 0.12, pan=-0.2)
    for bar, beat, note, beats in PLAY_BREAK_BELL:
        loop.Add("bell", ins.Bell(note, loop.Seconds(beats) + 1.0), 32 + bar, beat, 0.28, pan=-0.15)
    levels = {"kick": 1.0, "snare": 1.0, "hats": 1.0, "bass": 1.0, "pad": 1.0, "stabs": 1.0, "arp": 1.0,
              "lead": 1.0, "bell": 1.0, "fx": 1.0}
    lift = dict(levels, lift_kick=0.9, lift_clap=1.2, lift_hats=1.5, lift_open=1.3, lift_bass=1.0, lift_arp=1.4,
                lift_toms=1.0, lift_lead=1.5)
    return Track(loop, [levels, lift],
                 sends={"snare": 0.12, "pad": 0.3, "stabs": 0.2, "arp": 0.3, "lead": 0.25, "bell": 0.5, "fx": 0.3,
                        "lift_arp": 0.3, "lift_lead": 0.3, "lift_clap": 0.15},
                 echo_sends={"lead": 0.12, "lift_lead": 0.2, "bell": 0.2, "arp": 0.08},
                 pumped={"bass", "pad", "stabs", "arp", "lift_arp", "lift_bass"}, pump_hits=kick_hits,
                 room_seconds=1.5, echo_beats=0.75, reverb_level=0.5, echo_feedback=0.3, bass_db=-2.0, air_db=2.0, seed=2)


TRACKS = {"BGM": MenuTheme, "Ingame": PlayTheme}
