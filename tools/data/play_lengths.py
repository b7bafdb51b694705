#!/usr/bin/env python3
"""Lets the autopilot play the shipped waves over many seeds and prints how long its plays last.

Run: python3 tools/data/play_lengths.py [--contrail build/src/contrail] [--seeds 20] [--seconds 1800]
         [--jobs 6] [--assets DIR]

Each seed is one headless `--bot` run from an empty data folder. Every finished play leaves the log
line "Play over after 52.37 s, score 152"; the script gathers them and prints the number of plays,
the 10th percentile, the median and the longest play, and whether they meet what the opening of the
game is tuned for: p10 at least 30 s (the first half minute is survivable), a median of 50 to 120 s,
and no play past 10 minutes. A play still running when a run ends has no line: the seconds of a run
outside its finished plays (menus and game-over screens included) bound its length. Exit status 1 when a target is missed.
"""

import argparse
import concurrent.futures
import os
import re
import statistics
import subprocess
import sys
import tempfile

LINE = re.compile(r"^Play over after ([0-9.]+) s, score (-?[0-9]+)$")
P10_AT_LEAST = 30.0
MEDIAN_RANGE = (50.0, 120.0)
LONGEST_AT_MOST = 600.0


def Percentile(values, fraction):
    """The nearest-rank percentile of a non-empty list."""
    ordered = sorted(values)
    rank = max(1, int(-(-fraction * len(ordered) // 1)))  # ceil
    return ordered[rank - 1]


def RunSeed(contrail, assets, seed, seconds):
    """(seed, [(length, score)], seconds of play left open at the end, the run's figures line)."""
    with tempfile.TemporaryDirectory(prefix="contrail-plays-") as data:
        command = [contrail, "--headless", "--bot", "--seed", str(seed), "--seconds", str(seconds),
                   "--data-dir", data, "--log", os.path.join(data, "run.log")]
        if assets:
            command += ["--assets", assets]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        done = subprocess.run(command, env=env, capture_output=True, text=True, check=False)
        if done.returncode != 0:
            raise RuntimeError(f"seed {seed}: {' '.join(command)} exited {done.returncode}:\n{done.stderr[-2000:]}")
        plays = []
        for line in done.stderr.splitlines():
            match = LINE.match(line.strip())
            if match:
                plays.append((float(match.group(1)), int(match.group(2))))
        open_seconds = seconds - sum(length for length, _ in plays)  # menus and game-over screens included
        return seed, plays, open_seconds, done.stdout.strip()


def Main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--contrail", default=os.path.join(root, "build", "src", "contrail"))
    parser.add_argument("--assets", default=None, help="assets folder (the program's own by default)")
    parser.add_argument("--seeds", type=int, default=20, help="seeds 1 to N")
    parser.add_argument("--seconds", type=int, default=1800, help="length of each run")
    parser.add_argument("--jobs", type=int, default=6, help="runs at a time")
    args = parser.parse_args()

    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(RunSeed, args.contrail, args.assets, seed, args.seconds) for seed in range(1, args.seeds + 1)]
        for future in futures:
            results.append(future.result())

    lengths = []
    longest_open = 0.0
    for seed, plays, open_seconds, _ in sorted(results):
        lengths.extend(length for length, _ in plays)
        longest_open = max(longest_open, open_seconds)
        shown = ", ".join(f"{length:.0f}" for length, _ in plays)
        print(f"seed {seed:3d}: {len(plays):3d} plays  [{shown}]")
    if not lengths:
        print("no play finished")
        return 1
    p10 = Percentile(lengths, 0.10)
    median = statistics.median(lengths)
    longest = max(lengths)
    scores = [score for _, plays, _, _ in results for _, score in plays]
    print(f"plays {len(lengths)} over {args.seeds} seeds x {args.seconds} s")
    print(f"play length: p10 {p10:.1f} s, median {median:.1f} s, longest {longest:.1f} s; "
          f"median score {statistics.median(scores):.0f}; at most {longest_open:.0f} s of a run outside its finished plays")
    bins = [sum(1 for x in lengths if low <= x < low + 10) for low in range(0, 120, 10)]
    print("plays ending in each 10 s to 2 min: " + " ".join(f"{n}" for n in bins) + f", later {sum(1 for x in lengths if x >= 120)}")
    checks = [(f"p10 >= {P10_AT_LEAST:.0f} s", p10 >= P10_AT_LEAST),
              (f"median {MEDIAN_RANGE[0]:.0f}-{MEDIAN_RANGE[1]:.0f} s", MEDIAN_RANGE[0] <= median <= MEDIAN_RANGE[1]),
              (f"no play past {LONGEST_AT_MOST:.0f} s", longest <= LONGEST_AT_MOST and longest_open <= LONGEST_AT_MOST)]
    for name, ok in checks:
        print(f"  {'ok    ' if ok else 'MISSED'} {name}")
    return 0 if all(ok for _, ok in checks) else 1


if __name__ == "__main__":
    sys.exit(Main())
