#!/usr/bin/env python3
"""A whole full-auto run on Normal to game over, timed from outside.

Usage: bench/full_run.py BUILD_DIR [SEED ...]

For each seed (default 1 2 3) a fresh data folder gets a new run of
`morvane --headless --auto --seed N --difficulty Normal`; the figures printed per run
and in total are the wall time, the game time the run reports ("Ran N frames (X s of
game time)"), their ratio (the goal is 10,000 or more) and the peak resident memory
of the process (the goal is under 50 MB).
"""
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time

RATIO_GOAL = 10_000
MEMORY_GOAL_MB = 50


def run_once(executable, seed):
    folder = tempfile.mkdtemp(prefix="morvane-bench-run-")
    try:
        before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        start = time.perf_counter()
        done = subprocess.run(
            [executable, "--headless", "--auto", "--seed", str(seed), "--difficulty", "Normal",
             "--data-dir", folder],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=False)
        wall = time.perf_counter() - start
        # ru_maxrss of the children is the largest of any child so far (kilobytes on Linux).
        peak_kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        if peak_kb <= before:
            peak_kb = before
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    ran = re.search(r"Ran (\d+) frames \(([0-9.]+) s of game time\)", done.stdout)
    summary = re.search(r"^run over: .*$", done.stdout, re.M)
    if done.returncode != 0 or not ran or not summary:
        sys.exit(f"seed {seed}: the run did not end as it should (exit {done.returncode})\n{done.stdout[-2000:]}")
    return wall, float(ran.group(2)), int(ran.group(1)), peak_kb / 1024.0, summary.group(0)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    executable = os.path.join(sys.argv[1], "app", "morvane")
    seeds = [int(s) for s in sys.argv[2:]] or [1, 2, 3]
    total_wall = total_game = 0.0
    peak = 0.0
    for seed in seeds:
        wall, game, frames, peak_mb, summary = run_once(executable, seed)
        total_wall += wall
        total_game += game
        peak = max(peak, peak_mb)
        print(f"full-auto run, seed {seed}: {summary}")
        print(f"  wall {wall:.2f} s, game time {game:.1f} s in {frames} frames, "
              f"game/wall {game / wall:.0f}, peak memory {peak_mb:.1f} MB")
    ratio = total_game / total_wall if total_wall > 0 else 0.0
    print(f"full-auto runs on Normal: {len(seeds)} runs, wall {total_wall:.2f} s, game time {total_game:.1f} s, "
          f"game/wall {ratio:.0f} (goal {RATIO_GOAL}), peak memory {peak:.1f} MB (goal under {MEMORY_GOAL_MB} MB)")


if __name__ == "__main__":
    main()
