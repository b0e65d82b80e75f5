#!/usr/bin/env python3
"""How fair the classes are: full-auto runs of every class on every difficulty.

Usage: tools/balance/class_report.py [--seeds N] [--jobs J] [--build DIR] [--json FILE]

Plays seeds 1..N (default 30) of each of the ten classes on each difficulty with
`morvane --headless --auto --seed S --difficulty D --class C`, each run to its end in a data
folder of its own, J at a time (default: the machine's cores, at most 10). Without --build it
first makes the release build in build/release, as scripts/run.sh does. Then per difficulty and
class it prints the median, quartiles and range of the turns survived, the score and the level
reached, and how far the class's median turns lie from the mean of the class medians; last,
per class, whether its median survival falls strictly from Easy to VeryHard. The two goals of a
fair roster are checked at the end: every class within 30 % of the mean on every difficulty,
and survival falling strictly for every class. A run that stalls counts with the turns it reached
and is named. Exits 1 when a run gives no summary line, 0 otherwise.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DIFFICULTIES = ["Easy", "Normal", "Hard", "VeryHard"]
CLASSES = ["Adventurer", "Ranger", "Raider", "Priest", "Barbarian", "Mage", "Rouge", "Paladin", "Warrior",
           "Assassin"]
FAIR_SPREAD = 0.30
SUMMARY = re.compile(r"^run over: seed=(\d+) turns=(\d+) score=(\d+) level=(\d+) ended=(\w+)$", re.M)


def release_build():
    build = os.path.join(ROOT, "build", "release")
    subprocess.run([os.path.join(ROOT, "scripts", "setup.sh")], check=True)
    subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DMORVANE_TESTS=OFF", "-DMORVANE_BENCH=ON"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--target", "morvane"], check=True)
    return build


def play(executable, difficulty, class_name, seed):
    folder = tempfile.mkdtemp(prefix="morvane-balance-")
    try:
        done = subprocess.run([executable, "--headless", "--auto", "--seed", str(seed), "--difficulty", difficulty,
                               "--class", class_name, "--data-dir", folder],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=False)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    found = SUMMARY.search(done.stdout)
    # A stalled run (exit 1) still says how far it came; it counts, and is named in the report.
    if not found:
        return {"difficulty": difficulty, "class": class_name, "seed": seed,
                "error": f"exit {done.returncode}: " + (done.stdout.strip().splitlines() or ["no output"])[-1]}
    return {"difficulty": difficulty, "class": class_name, "seed": seed, "turns": int(found.group(2)),
            "score": int(found.group(3)), "level": int(found.group(4)), "ended": found.group(5)}


def spread(values):
    """Median, lower and upper quartile, least and most."""
    q1, _, q3 = statistics.quantiles(values, n=4, method="inclusive") if len(values) > 1 else (values[0],) * 3
    return statistics.median(values), q1, q3, min(values), max(values)


def number(x):
    return f"{x:g}" if x == int(x) else f"{x:.1f}"


def describe(values):
    median, q1, q3, least, most = spread(values)
    return f"{number(median):>7} {number(q1):>7}-{number(q3):<7} {least:>5}-{most:<6}"


def report(results, seeds, seconds, jobs):
    cells = {}
    for r in results:
        cells.setdefault((r["difficulty"], r["class"]), []).append(r)
    medians = {key: statistics.median(r["turns"] for r in runs) for key, runs in cells.items()}
    fair = True
    print(f"Class balance: {seeds} seeds x {len(CLASSES)} classes x {len(DIFFICULTIES)} difficulties "
          f"({len(results)} full-auto runs, {jobs} at a time, {seconds:.0f} s)")
    for difficulty in DIFFICULTIES:
        mean = statistics.mean(medians[(difficulty, c)] for c in CLASSES)
        print(f"\n{difficulty}: mean of the class medians {number(mean)} turns")
        print(f"  {'class':<11}{'turns: median  q1-q3     range':<35}{'score: median  q1-q3       range':<40}"
              f"{'level: median q1-q3 range':<29}from the mean")
        for c in CLASSES:
            runs = cells[(difficulty, c)]
            distance = medians[(difficulty, c)] / mean - 1 if mean else 0.0
            within = abs(distance) <= FAIR_SPREAD
            fair &= within
            print(f"  {c:<11}{describe([r['turns'] for r in runs]):<35}{describe([r['score'] for r in runs]):<40}"
                  f"{describe([r['level'] for r in runs]):<29}{distance * 100:+6.1f} %"
                  f"{'' if within else '  << beyond 30 %'}")
    print("\nSurvival (median turns) from Easy to VeryHard:")
    falling = True
    for c in CLASSES:
        line = [medians[(d, c)] for d in DIFFICULTIES]
        strict = all(a > b for a, b in zip(line, line[1:]))
        falling &= strict
        print(f"  {c:<11}" + " > ".join(number(x) for x in line) +
              ("   falls strictly" if strict else "   << does not fall strictly"))
    odd = [r for r in results if r["ended"] not in ("over", "stuck")]
    if odd:
        print("\nRuns that ended otherwise (counted with the turns they reached):")
        for r in odd:
            print(f"  {r['difficulty']} {r['class']} seed {r['seed']}: ended={r['ended']} after {r['turns']} turns")
    print(f"\nEvery class within 30 % of the mean on every difficulty: {'yes' if fair else 'NO'}")
    print(f"Survival falls strictly from Easy to VeryHard for every class: {'yes' if falling else 'NO'}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seeds", type=int, default=30, help="seeds 1..N per class and difficulty")
    parser.add_argument("--jobs", type=int, default=min(10, os.cpu_count() or 1), help="runs at a time")
    parser.add_argument("--build", help="a build folder holding app/morvane (default: make build/release)")
    parser.add_argument("--json", help="also write every run's result to this file")
    args = parser.parse_args()
    if args.seeds < 1 or args.jobs < 1:
        sys.exit("--seeds and --jobs take a whole number of at least 1")
    build = args.build or release_build()
    executable = os.path.join(build, "app", "morvane")
    if not os.access(executable, os.X_OK):
        sys.exit(f"no executable at {executable}")
    work = [(d, c, s) for d in DIFFICULTIES for c in CLASSES for s in range(1, args.seeds + 1)]
    start = time.perf_counter()
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda job: play(executable, *job), work))
    seconds = time.perf_counter() - start
    failed = [r for r in results if "error" in r]
    for r in failed:
        print(f"{r['difficulty']} {r['class']} seed {r['seed']}: {r['error']}", file=sys.stderr)
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump(results, f, indent=1)
    if failed:
        sys.exit(1)
    report(results, args.seeds, seconds, args.jobs)


if __name__ == "__main__":
    main()
