#!/usr/bin/env python3
"""Fails on any include that points up the layer graph.

The layers, lowest first, are those of CMakeLists.txt; the foundation is ordered again by its
subfolders. A source may include its own layer and the layers below it. Tests in tests/<layer>/
stand at that layer, the shared test support at the platform's; app/ and bench/ stand on top.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

LAYERS = ["platform", "foundation", "board", "hero", "enemies", "game", "ui", "online", "scenes", "debug"]
# The foundation's folders, lowest first.
FOUNDATION = ["core", "data", "records", "events", "storage", "localization", "routines", "assets",
              "screen", "effects", "device", "game", "app"]
TOP = (len(LAYERS), 0)
# The front end's own include roots (under app/), above every layer.
FRONT_END = {"desktop", "boot"}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def rank_of_src(parts):
    """The rank of src/<parts...>, or None with a reason when it has no place in the graph."""
    layer = parts[0]
    if layer not in LAYERS:
        return None, "src/%s is not a layer" % layer
    if layer != "foundation":
        return (LAYERS.index(layer), 0), None
    if len(parts) < 3 or parts[1] not in FOUNDATION:
        return None, "src/%s is in no foundation folder (%s)" % ("/".join(parts), ", ".join(FOUNDATION))
    return (LAYERS.index(layer), FOUNDATION.index(parts[1]) + 1), None


def rank_of_include(target):
    parts = target.split("/")
    if parts[0] in FRONT_END:
        return TOP, None
    if parts[0] not in LAYERS or len(parts) < 2:
        return None, None  # a library header, or one beside the including file
    if parts[0] == "foundation" and len(parts) == 2:
        return None, "foundation/%s is in no foundation folder" % parts[1]
    return rank_of_src(parts)


def describe(rank):
    if rank == TOP:
        return "the front end"
    layer = LAYERS[rank[0]]
    if rank[0] == LAYERS.index("foundation") and rank[1] > 0:
        return "foundation/" + FOUNDATION[rank[1] - 1]
    return layer


def allowed(includer, included):
    if includer[0] != included[0]:
        return included[0] < includer[0]
    # Tests of the foundation (sub rank 0 there means the whole layer) may include any of it.
    return includer[1] == 0 or included[1] <= includer[1]


def sources(folder):
    for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
        for name in sorted(files):
            if name.endswith((".h", ".cpp", ".hpp", ".inl")):
                yield os.path.join(dirpath, name)


def check_file(path, rank, problems):
    rel = os.path.relpath(path, ROOT)
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            included, reason = rank_of_include(target)
            if reason:
                problems.append("%s:%d: includes \"%s\": %s" % (rel, number, target, reason))
            elif included and not allowed(rank, included):
                problems.append("%s:%d: includes \"%s\" of %s, above %s" %
                                (rel, number, target, describe(included), describe(rank)))


def main():
    problems = []
    for path in sources("src"):
        parts = os.path.relpath(path, os.path.join(ROOT, "src")).split(os.sep)
        rank, reason = rank_of_src(parts)
        if reason:
            problems.append(reason)
            continue
        check_file(path, rank, problems)
    tests = os.path.join(ROOT, "tests")
    for path in sources("tests"):
        folder = os.path.relpath(path, tests).split(os.sep)[0]
        if folder == "support":
            rank = (0, 0)
        elif folder in ("app", "compile"):
            rank = TOP
        elif folder in LAYERS:
            rank = (LAYERS.index(folder), 0)
        else:
            problems.append("%s: tests/%s is not a layer" % (os.path.relpath(path, ROOT), folder))
            continue
        check_file(path, rank, problems)
    for line in problems:
        print(line)
    if problems:
        print("%d include(s) against the layer graph" % len(problems))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
