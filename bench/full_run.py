#!/usr/bin/env python3
"""Whole full-auto runs to game over, timed from outside, and the idle game-screen frame.

Usage: bench/full_run.py BUILD_DIR [SEED ...]

For each seed (default 1 2 3) a fresh data folder gets a new run of
`morvane --headless --auto --seed N --difficulty Normal --data-dir D`, once with D on the
disk the build folder lives on (the data folder's own disk, where saves wait for their syncs)
and once on a memory file system (/dev/shm) when there is one. Per run and per disk it prints
the game time the run reports ("Ran N frames (X s of game time)") per CPU second and per wall
second of the process, CPU and wall time per turn, and the peak resident memory. Then
BUILD_DIR/bench/morvane_bench times BM_IdleGameScreenFrame, a game-screen frame in which
nothing happens. Every figure is printed against its goal, and one below it says so.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

RATIO_GOAL = 10_000  # seconds of game time per second, CPU and wall
MEMORY_GOAL_MB = 50
# At the goal ratio and 64 frames per second of game time, a frame has 1 / 640,000 s.
IDLE_FRAME_GOAL_US = 1e6 / (64 * RATIO_GOAL)


def verdict(ok):
    return "" if ok else "   << BELOW ITS GOAL"


def run_once(executable, seed, parent):
    folder = tempfile.mkdtemp(prefix="morvane-bench-run-", dir=parent)
    try:
        start = time.perf_counter()
        process = subprocess.Popen(
            [executable, "--headless", "--auto", "--seed", str(seed), "--difficulty", "Normal",
             "--data-dir", folder],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        stdout = process.stdout.read()
        process.stdout.close()
        # This child's own times and peak (ru_maxrss in kilobytes on Linux), not the largest so far.
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - start
        process.returncode = os.waitstatus_to_exitcode(status)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    cpu = usage.ru_utime + usage.ru_stime
    peak_mb = usage.ru_maxrss / 1024.0
    ran = re.search(r"Ran (\d+) frames \(([0-9.]+) s of game time\)", stdout)
    summary = re.search(r"^run over: .*$", stdout, re.M)
    turns = re.search(r"turns=(\d+)", summary.group(0)) if summary else None
    if process.returncode != 0 or not ran or not summary or not turns:
        sys.exit(f"seed {seed}: the run did not end as it should (exit {process.returncode})\n{stdout[-2000:]}")
    return {"wall": wall, "cpu": cpu, "game": float(ran.group(2)), "frames": int(ran.group(1)),
            "turns": int(turns.group(1)), "peak": peak_mb, "summary": summary.group(0)}


def report_disk(label, runs):
    wall = sum(r["wall"] for r in runs)
    cpu = sum(r["cpu"] for r in runs)
    game = sum(r["game"] for r in runs)
    turns = sum(r["turns"] for r in runs)
    peak = max(r["peak"] for r in runs)
    per_cpu = game / cpu if cpu > 0 else float("inf")
    per_wall = game / wall if wall > 0 else float("inf")
    print(f"full-auto runs on Normal, data folder {label}: {len(runs)} runs, {turns} turns, "
          f"game time {game:.1f} s, CPU {cpu:.2f} s, wall {wall:.2f} s")
    print(f"  game time per CPU second  {per_cpu:10.0f}  (goal {RATIO_GOAL}){verdict(per_cpu >= RATIO_GOAL)}")
    print(f"  game time per wall second {per_wall:10.0f}  (goal {RATIO_GOAL}){verdict(per_wall >= RATIO_GOAL)}")
    print(f"  per turn: CPU {1000 * cpu / turns:.2f} ms, wall {1000 * wall / turns:.2f} ms")
    print(f"  peak memory {peak:.1f} MB  (goal under {MEMORY_GOAL_MB} MB){verdict(peak < MEMORY_GOAL_MB)}")


def idle_frame(build):
    bench = os.path.join(build, "bench", "morvane_bench")
    if not os.access(bench, os.X_OK):
        print("idle game-screen frame: not measured (no bench/morvane_bench in the build)")
        return
    done = subprocess.run([bench, "--benchmark_filter=^BM_IdleGameScreenFrame$", "--benchmark_format=json"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=False)
    try:
        results = [b for b in json.loads(done.stdout)["benchmarks"] if b.get("name") == "BM_IdleGameScreenFrame"]
    except (ValueError, KeyError):
        results = []
    if not results or results[0].get("error_occurred"):
        print("idle game-screen frame: the benchmark failed or is missing")
        return
    b = results[0]
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
    cpu_us = b["cpu_time"] * scale
    print(f"idle game-screen frame: {cpu_us:.2f} us of CPU ({b['real_time'] * scale:.2f} us wall), "
          f"{b.get('objects', 0):.0f} objects, {b.get('components', 0):.0f} components  "
          f"(goal {IDLE_FRAME_GOAL_US:.2f} us){verdict(cpu_us <= IDLE_FRAME_GOAL_US)}")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    executable = os.path.join(build, "app", "morvane")
    seeds = [int(s) for s in sys.argv[2:]] or [1, 2, 3]
    disks = [(f"on the build's disk ({os.path.abspath(build)})", build)]
    if os.path.isdir("/dev/shm") and os.access("/dev/shm", os.W_OK):
        disks.append(("in memory (/dev/shm)", "/dev/shm"))
    for label, parent in disks:
        runs = []
        for seed in seeds:
            r = run_once(executable, seed, parent)
            runs.append(r)
            print(f"full-auto run, seed {seed}, {label}: {r['summary']}")
            print(f"  wall {r['wall']:.2f} s, CPU {r['cpu']:.2f} s, game time {r['game']:.1f} s in "
                  f"{r['frames']} frames, peak memory {r['peak']:.1f} MB")
        report_disk(label, runs)
    idle_frame(build)


if __name__ == "__main__":
    main()
