#!/usr/bin/env python3
"""Kills a full-auto run right after each of its renames and checks that it is scored once.

Usage: tools/crash/kill_at_each_rename.py BUILD_DIR [--seed S ...] [--difficulty D] [--last N]

Every save ends with one rename (its temporary file put in place), so a kill right after the
k-th rename leaves the data folder exactly as the game had made it up to that file. For each
seed, one whole run in a fresh data folder counts its renames (R); then, for each k from 1 to
R (or the last N of them, where the game over and its settlement are), a fresh folder gets a
run killed right after its k-th rename (a small preload, kill_at_rename.c, built here with cc)
and then a second start that plays on to its end. Checked at each kill point:

- every saved file parses, and no start found a file to keep aside as damaged;
- a run whose settlement had begun when it was killed (its score or its settlement record on
  the disk) is never continued: the second start begins a new run;
- the killed run is scored exactly once: the high-score table ends with two entries when its
  settlement had begun (the killed run's and the new run's), else with one (the continued run
  played to its end).

Exits 1 at the first problem, 0 when every kill point passed.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def build_preload(into):
    library = os.path.join(into, "kill_at_rename.so")
    subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", library, os.path.join(HERE, "kill_at_rename.c"), "-ldl"],
                   check=True)
    return library


def start(command, env=None):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env,
                          check=False, timeout=600)


def entries(folder):
    path = os.path.join(folder, "highscore_info.json")
    if not os.path.exists(path):
        return 0
    with open(path, encoding="utf-8-sig") as f:
        return len(json.load(f).get("scoreInfos") or [])


def problems_in(folder):
    found = []
    for here, _dirs, files in os.walk(folder):
        for name in files:
            shown = os.path.relpath(os.path.join(here, name), folder)
            if ".damaged" in name:
                found.append(f"{shown}: a start kept a damaged file aside")
            elif name.endswith(".json"):
                try:
                    with open(os.path.join(here, name), encoding="utf-8-sig") as f:
                        json.load(f)
                except (ValueError, UnicodeDecodeError) as e:
                    found.append(f"{shown}: does not parse ({e})")
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--seed", type=int, action="append", help="one run per seed (default 9)")
    parser.add_argument("--difficulty", default="Normal")
    parser.add_argument("--last", type=int, help="only the last N renames of each run")
    args = parser.parse_args()
    executable = os.path.join(args.build, "app", "morvane")
    if not os.access(executable, os.X_OK):
        sys.exit(f"no executable at {executable}")
    work = tempfile.mkdtemp(prefix="morvane-renames-", dir=args.build)
    preload = build_preload(work)
    folder = os.path.join(work, "data")
    env = dict(os.environ, ASAN_OPTIONS="verify_asan_link_order=0:detect_leaks=0")
    points = 0
    for seed in args.seed or [9]:
        command = [executable, "--headless", "--auto", "--seed", str(seed), "--difficulty", args.difficulty,
                   "--data-dir", folder]
        shutil.rmtree(folder, ignore_errors=True)
        count_file = os.path.join(work, "renames")
        start(command, dict(env, LD_PRELOAD=preload, RENAME_COUNT_FILE=count_file))
        with open(count_file) as f:
            renames = int(f.read())
        first = max(1, renames - args.last + 1) if args.last else 1
        print(f"seed {seed}: {renames} renames in a whole run; killing after each of {first}..{renames}")
        for k in range(first, renames + 1):
            shutil.rmtree(folder, ignore_errors=True)
            start(command, dict(env, LD_PRELOAD=preload, KILL_AT_RENAME=str(k)))
            begun = os.path.exists(os.path.join(folder, "settlement.json")) or entries(folder) > 0
            second = start(command, env)
            found = problems_in(folder)
            continued = "Continuing the saved run" in second.stdout
            if begun and continued:
                found.append("a run whose settlement had begun was continued")
            expected = 2 if begun else 1
            if entries(folder) != expected:
                found.append(f"{entries(folder)} high scores where {expected} were due: "
                             f"{'scored twice' if entries(folder) > expected else 'a score lost'}")
            if "run over:" not in second.stdout:
                found.append("the second start did not play to its end")
            points += 1
            if found:
                print(f"seed {seed}, kill after rename {k} (settlement begun: {begun}) in {folder}:")
                for problem in found:
                    print("  " + problem)
                sys.exit(1)
    shutil.rmtree(work, ignore_errors=True)
    print(f"{points} kill points: every run scored once, none continued after its settlement began")


if __name__ == "__main__":
    main()
