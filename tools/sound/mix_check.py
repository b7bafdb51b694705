#!/usr/bin/env python3
"""Levels of the game's sound: what each clip peaks at and how loud it sounds, and how a recording of
the game's own mixed output behaves (its peak, its loudest moments and how many samples hit full scale).

  python3 tools/sound/mix_check.py clips [folder]
      each clip of assets/Sound (or the folder): its loudness and peak, as loudness.py prints them
      (which needs numpy, scipy and oggdec; the rest of this script needs only Python).

  python3 tools/sound/mix_check.py recording FILE [--format f32|s16] [--rate 44100] [--channels 2]
                                               [--max-clipped N] [--min-peak DB]
      a raw recording of the mixer's output, as SDL's disk audio driver writes it (no header; the format
      the game opens its device with: 32-bit float, 44100 Hz, stereo). Prints the peak, the number of
      samples at or beyond full scale and the seconds they fall in; exits 1 when more than N (default 0)
      samples are clipped or the peak is under --min-peak DB (default -60: a silent recording), 2 when
      the file cannot be read.

  python3 tools/sound/mix_check.py play CONTRAIL [--frames 1920] [--seed 29] [--keep FILE]
                                          [--max-clipped N] [--min-peak DB]
      plays the game with the autopilot in a window on SDL's dummy video driver, records its sound
      through SDL's disk audio driver into a temporary folder, and reports the recording as above. From
      an empty data folder, seed 29 plays the terms, the menu and a play that ends in a death at about
      25 s, followed by the results.

Python 3 standard library only.
"""

import argparse
import array
import os
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from synth import Rms, Db  # noqa: E402

# The device the game opens, and the ceiling its limiter holds the mix to (engine/audio/MixerAudioBackend.cpp,
# MixLimiter.h).
RATE = 44100
CHANNELS = 2
FORMAT = "f32"
CEILING = 0.891


def Clips(folder):
    import loudness  # numpy and scipy: only this command needs them
    sys.argv = [sys.argv[0], folder]
    return loudness.Main()


def ReadRecording(path, sample_format):
    """The samples of a raw recording as floats of full scale 1, and the number of bytes left over."""
    with open(path, "rb") as f:
        data = f.read()
    code, size, scale = ("f", 4, 1.0) if sample_format == "f32" else ("h", 2, 32768.0)
    whole = len(data) - len(data) % size
    samples = array.array(code)
    samples.frombytes(data[:whole])
    if sys.byteorder != "little":
        samples.byteswap()
    if scale != 1.0:
        samples = [s / scale for s in samples]
    return samples, len(data) - whole


def Clipped(sample, sample_format):
    # A 16-bit sample is clipped at either end of its range; a float one at full scale or beyond.
    return sample >= 32767 / 32768 or sample <= -1.0 if sample_format == "s16" else abs(sample) >= 1.0


def Report(path, sample_format, rate, channels, max_clipped, min_peak_db=-60.0):
    try:
        samples, left = ReadRecording(path, sample_format)
    except OSError as e:
        print(f"{path}: cannot be read ({e.strerror})", file=sys.stderr)
        return 2
    frames = len(samples) // channels
    seconds = frames / rate
    peak = max((abs(s) for s in samples), default=0.0)
    clipped_at = [i for i, s in enumerate(samples) if Clipped(s, sample_format)]
    # Samples within 0.1 dB of the limiter's ceiling: where it held the mix down.
    held = sum(1 for s in samples if abs(s) >= CEILING * 10 ** (-0.1 / 20))
    # The loudest second of the mix, by RMS over both channels.
    per_second = rate * channels
    loudest = 0.0
    for start in range(0, len(samples), per_second):
        loudest = max(loudest, Rms(samples[start:start + per_second]))
    print(f"{os.path.basename(path)}: {seconds:.1f} s of {sample_format} {rate} Hz x{channels}  "
          f"peak {Db(peak):6.1f} dBFS  loudest second {Db(loudest):6.1f} dBFS rms  "
          f"at the ceiling {held}  clipped samples {len(clipped_at)}")
    if left:
        print(f"  {left} bytes at the end are not a whole sample")
    if clipped_at:
        where = sorted({i // per_second for i in clipped_at})
        counts = {s: 0 for s in where}
        for i in clipped_at:
            counts[i // per_second] += 1
        print("  clipped in second: " + ", ".join(f"{s} ({counts[s]})" for s in where))
    if frames == 0:
        print("  the recording is empty", file=sys.stderr)
        return 2
    if Db(peak) < min_peak_db:
        print(f"  the recording is silent: its peak is under {min_peak_db} dBFS", file=sys.stderr)
        return 1
    return 1 if len(clipped_at) > max_clipped else 0


def Play(contrail, frames, seed, keep, max_clipped, min_peak_db):
    with tempfile.TemporaryDirectory(prefix="contrail_mix_") as folder:
        recording = keep or os.path.join(folder, "mix.raw")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=recording)
        command = [contrail, "--bot", "--window", "360x640", "--frames", str(frames), "--seed", str(seed),
                   "--data-dir", os.path.join(folder, "data")]
        run = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if run.returncode != 0:
            print(f"the game exited {run.returncode}:\n{run.stderr}", file=sys.stderr)
            return 2
        return Report(recording, FORMAT, RATE, CHANNELS, max_clipped, min_peak_db)


def Main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = parser.add_subparsers(dest="what", required=True)
    clips = sub.add_parser("clips")
    here = os.path.dirname(os.path.abspath(__file__))
    clips.add_argument("folder", nargs="?", default=os.path.join(here, "..", "..", "assets", "Sound"))
    rec = sub.add_parser("recording")
    rec.add_argument("file")
    rec.add_argument("--format", choices=["f32", "s16"], default=FORMAT)
    rec.add_argument("--rate", type=int, default=RATE)
    rec.add_argument("--channels", type=int, default=CHANNELS)
    rec.add_argument("--max-clipped", type=int, default=0)
    rec.add_argument("--min-peak", type=float, default=-60.0)
    play = sub.add_parser("play")
    play.add_argument("contrail")
    play.add_argument("--frames", type=int, default=1920)
    play.add_argument("--seed", type=int, default=29)
    play.add_argument("--keep", help="write the recording here instead of a temporary file")
    play.add_argument("--max-clipped", type=int, default=0)
    play.add_argument("--min-peak", type=float, default=-60.0)
    args = parser.parse_args()
    if args.what == "clips":
        return Clips(args.folder)
    if args.what == "recording":
        return Report(args.file, args.format, args.rate, args.channels, args.max_clipped, args.min_peak)
    return Play(args.contrail, args.frames, args.seed, args.keep, args.max_clipped, args.min_peak)


if __name__ == "__main__":
    sys.exit(Main())
