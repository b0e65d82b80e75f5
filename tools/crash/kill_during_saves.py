#!/usr/bin/env python3
"""Kills full-auto runs at random moments of their saves and checks what they leave.

Usage: tools/crash/kill_during_saves.py BUILD_DIR [--kills N] [--seed S] [--folder DIR]
       tools/crash/kill_during_saves.py BUILD_DIR --at-each-rename [--seed S ...] [--last N]

With --at-each-rename it kills instead right after each rename of a run (the last step of every
save) and checks that no run is scored twice nor continued after its settlement began: see
kill_at_each_rename.py beside this script.

One data folder (by default a fresh one under BUILD_DIR, so on the disk the build lives on)
gets `morvane --headless --auto --seed S --data-dir DIR` started again and again; each start
continues the saved run (or begins a new one once a run is over) and is sent SIGKILL after a
random delay within the time a whole run takes on this machine (timed once first), so that the
kills fall while the run plays and saves; a start that reaches its end before its kill does not
count as one. After every kill each saved file must parse as JSON, no file may have been kept
aside as damaged, and the only temporary files (".<name>.tmp-<pid>-<n>") may be those of the
process just killed and of the one before it (a start killed before its clean-up leaves them
to the next one); every older one must be gone. A last start that runs to its end must leave
no temporary file at all. Exits 1 at the first problem, 0 after N kills.
"""
import argparse
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

TEMPORARY = re.compile(r"^\..+\.tmp-(\d+)-(\d+)$")


def problems_in(folder, allowed_pids):
    found = []
    for here, _dirs, files in os.walk(folder):
        for name in files:
            path = os.path.join(here, name)
            shown = os.path.relpath(path, folder)
            temporary = TEMPORARY.match(name)
            if temporary:
                if int(temporary.group(1)) not in allowed_pids:
                    found.append(f"{shown}: a temporary file a later start should have removed")
                continue
            if ".damaged" in name:
                found.append(f"{shown}: a start found a damaged file and kept it aside")
                continue
            if name.endswith(".json"):
                try:
                    with open(path, encoding="utf-8-sig") as f:
                        json.load(f)
                except (ValueError, UnicodeDecodeError) as e:
                    found.append(f"{shown}: does not parse ({e})")
    return found


def whole_run_seconds(command, folder):
    """The wall time of one start that plays a new run to its end, in the folder (emptied after)."""
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    seconds = time.perf_counter() - start
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--folder", help="data folder (emptied first); default: a fresh one under BUILD_DIR")
    parser.add_argument("--max-delay", type=float,
                        help="longest wait before a kill, seconds (default: the time of one whole run)")
    parser.add_argument("--at-each-rename", action="store_true",
                        help="kill right after each rename of a run instead (kill_at_each_rename.py)")
    parser.add_argument("--last", type=int, help="with --at-each-rename: only the last N renames of the run")
    parser.add_argument("--difficulty", default="Normal", help="with --at-each-rename: the runs' difficulty")
    args = parser.parse_args()
    if args.at_each_rename:
        here = os.path.dirname(os.path.abspath(__file__))
        command = [sys.executable, os.path.join(here, "kill_at_each_rename.py"), args.build, "--seed",
                   str(args.seed), "--difficulty", args.difficulty]
        if args.last:
            command += ["--last", str(args.last)]
        sys.exit(subprocess.run(command, check=False).returncode)
    executable = os.path.join(args.build, "app", "morvane")
    if not os.access(executable, os.X_OK):
        sys.exit(f"no executable at {executable}")
    folder = args.folder or tempfile.mkdtemp(prefix="morvane-crash-", dir=args.build)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    rng = random.Random(args.seed)
    command = [executable, "--headless", "--auto", "--seed", str(args.seed), "--data-dir", folder]
    max_delay = args.max_delay or whole_run_seconds(command, folder)
    ended = 0
    previous = None
    kill = 0
    # A run that keeps ending first would never be killed: give up after that many starts.
    for _start in range(20 * args.kills):
        if kill == args.kills:
            break
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.02, max_delay))
        if process.poll() is None:
            process.send_signal(signal.SIGKILL)
            kill += 1
        else:
            ended += 1  # the run reached its end first; the next start begins a new one
        process.wait()
        found = problems_in(folder, {process.pid, previous})
        previous = process.pid
        if found:
            print(f"after kill {kill} (process {process.pid}) in {folder}:")
            for line in found:
                print(f"  {line}")
            sys.exit(1)
    if kill < args.kills:
        sys.exit(f"only {kill} of {args.kills} starts were killed before their end (--max-delay {max_delay:.2f} s)")
    # A start that runs to its end leaves nothing half done behind.
    done = subprocess.run(command + ["--frames", "2000"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, check=False)
    found = problems_in(folder, set())
    if done.returncode != 0 or found:
        print(f"the last start (exit {done.returncode}) in {folder}:")
        for line in found:
            print(f"  {line}")
        sys.exit(1)
    print(f"{args.kills} kills within {max_delay:.2f} s of their starts ({ended} more starts ended "
          f"before their kill): every saved file parses, "
          f"nothing was kept aside as damaged, no temporary file was left")
    shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
