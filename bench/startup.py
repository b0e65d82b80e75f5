#!/usr/bin/env python3
"""Start-up of the executable against a raw parse of the same resource files, in one run.

Runs, from a release build with the benchmarks on (bench/run.sh makes one):
  1. BM_StartUpToTitle: boot to the first frame of the title screen, in process, and the
     frames that takes;
  2. the executable, headless on a fresh data folder, for exactly those frames: process start
     and library loading, boot, the logo, the title's first frame, then the normal exit;
  3. BM_RawParseOfResources: the same resource files read and parsed, nothing built.
Prints the three figures and the ratios of the first two to the third.

Usage: bench/startup.py [build folder, default build/release] [runs of the executable, default 5]
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
build = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(root, "build", "release")
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
executable = os.path.join(build, "app", "morvane")
bench = os.path.join(build, "bench", "morvane_bench")
for path in (executable, bench):
    if not os.access(path, os.X_OK):
        sys.exit(f"{path} is missing: build the release benchmarks first (bench/run.sh)")


def benchmark(name):
    out = subprocess.run([bench, f"--benchmark_filter=^{name}$", "--benchmark_format=json",
                          "--benchmark_repetitions=5"], check=True, capture_output=True, text=True).stdout
    rows = [b for b in json.loads(out)["benchmarks"] if b.get("aggregate_name") == "median"]
    if not rows or rows[0].get("error_occurred"):
        sys.exit(f"{name} failed")
    row = rows[0]
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[row["time_unit"]]
    return row["real_time"] * scale, row


in_process_ms, row = benchmark("BM_StartUpToTitle")
frames = int(row["frames"])
raw_ms, _ = benchmark("BM_RawParseOfResources")

environment = dict(os.environ, MORVANE_RESOURCES=os.path.join(root, "resources"))
times = []
with tempfile.TemporaryDirectory() as scratch:
    for run in range(runs):
        data = os.path.join(scratch, f"run{run}")
        start = time.perf_counter()
        result = subprocess.run([executable, "--headless", "--data-dir", data, "--frames", str(frames)],
                                env=environment, capture_output=True, text=True)
        times.append((time.perf_counter() - start) * 1e3)
        if result.returncode != 0 or "Screen: TitleScene" not in result.stdout:
            sys.exit(f"the executable did not reach the title screen in {frames} frames:\n{result.stdout}")
executable_ms = statistics.median(times)

print(f"raw parse of the resource files:          {raw_ms:8.2f} ms")
print(f"start-up to the title, in process:        {in_process_ms:8.2f} ms  ({frames} frames)"
      f"  ratio {in_process_ms / raw_ms:6.1f}")
print(f"start-up to the title, the executable:    {executable_ms:8.2f} ms  (median of {runs})"
      f"  ratio {executable_ms / raw_ms:6.1f}")
