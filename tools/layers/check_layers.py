#!/usr/bin/env python3
"""Fails on any include that points up the layer graph; the build runs it before compiling.

Each include is resolved as the compiler resolves it: a quoted one in the including file's
folder first, then in the include roots of its part of the tree; an angle one in the roots
only. The rank of what it reaches then decides, whatever the include's spelling.

The layers, lowest first, are those of CMakeLists.txt; the foundation is ordered again by its
folders. A source may include its own layer and the layers below it, and `..` never leaves
the including file's layer. Tests in tests/<layer>/ stand at that layer, the shared test support
at the platform's (tests/support/<layer>/ at that layer's); app/desktop, the window, may use only src/platform; the rest of app/ and
bench/ stand on top.

With --stamp FILE the file is touched when every include is allowed (the build's stamp).
"""
import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

LAYERS = ["platform", "foundation", "board", "hero", "enemies", "game", "ui", "online", "scenes", "debug"]
# The foundation's folders, lowest first.
FOUNDATION = ["core", "data", "records", "events", "storage", "localization", "routines", "assets",
              "screen", "effects", "device", "game", "app"]
TOP = (len(LAYERS), 0)
GRAPH = " <- ".join(LAYERS + ["app"])
AREAS = ("src", "tests", "app", "bench")
EXTENSIONS = (".h", ".cpp", ".hpp", ".inl", ".inc")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class Place:
    """Where a file of the tree stands: its layer unit (what `..` may not leave), its rank, the
    include roots the compiler gives it, and for the window the one layer it may use."""

    def __init__(self, unit, rank, roots, only=None):
        self.unit, self.rank, self.roots, self.only = unit, rank, roots, only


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


def place_of(root, rel):
    """The place of a file given relative to the root (with '/'), or None with a reason."""
    parts = rel.split("/")
    area = parts[0]
    src = os.path.join(root, "src")
    if area == "src":
        rank, reason = rank_of_src(parts[1:])
        if reason:
            return None, reason
        unit = "src/" + parts[1]
        return Place(unit, rank, [src]), None
    if area == "tests":
        folder = parts[1] if len(parts) > 2 else ""
        support = os.path.join(root, "tests", "support")
        roots = [os.path.join(root, "tests"), support]
        roots += [os.path.join(support, layer) for layer in LAYERS if os.path.isdir(os.path.join(support, layer))]
        roots.append(src)
        if folder == "support":
            # The shared support stands at the platform; support/<layer>/ at that layer.
            if len(parts) > 3 and parts[2] in LAYERS:
                return Place("tests/support/" + parts[2], (LAYERS.index(parts[2]), 0), roots), None
            return Place("tests/support", (0, 0), roots), None
        if folder == "app":
            return Place("tests/app", TOP, roots + [os.path.join(root, "app")]), None
        if folder == "compile":
            return Place("tests/compile", TOP, [src]), None
        if folder in LAYERS:
            # Tests of the foundation (sub rank 0 means the whole layer) may include any of it.
            return Place("tests/" + folder, (LAYERS.index(folder), 0), roots), None
        return None, "tests/%s is not a layer" % folder
    if area == "app":
        roots = [os.path.join(root, "app"), src]
        if len(parts) > 2 and parts[1] == "desktop":
            return Place("app/desktop", TOP, roots, only="platform"), None
        unit = "app/" + parts[1] if len(parts) > 2 else "app"
        return Place(unit, TOP, roots), None
    if area == "bench":
        return Place("bench", TOP, [os.path.join(root, "app"), src]), None
    return None, "%s is outside src, tests, app and bench" % rel


def describe(place):
    if place.unit.startswith("src/"):
        layer = LAYERS[place.rank[0]]
        if layer == "foundation" and place.rank[1] > 0:
            return "foundation/" + FOUNDATION[place.rank[1] - 1]
        return layer
    if place.unit.startswith("tests/support"):
        return place.unit
    if place.unit.startswith("tests/") and place.rank != TOP:
        return "the tests of " + LAYERS[place.rank[0]]
    return place.unit


def allowed(includer, included):
    if includer.only is not None:
        return included.unit == includer.unit or included.unit == "src/" + includer.only
    if includer.unit.startswith("src/") and not included.unit.startswith("src/"):
        return False  # the game code includes no test, front end or benchmark
    a, b = includer.rank, included.rank
    if a[0] != b[0]:
        return b[0] < a[0]
    return a[1] == 0 or b[1] <= a[1]


def resolve(root, path, quote, target, roots):
    """The file an include reaches, relative to the root, or None for a library header."""
    candidates = ([os.path.dirname(path)] if quote == '"' else []) + roots
    for folder in candidates:
        full = os.path.normpath(os.path.join(folder, target))
        if os.path.isfile(full):
            rel = os.path.relpath(full, root).replace(os.sep, "/")
            if not rel.startswith(".."):
                return rel
    # A header the build writes (configured or generated) stands where its path names it.
    first = target.split("/")[0]
    if first in LAYERS and ".." not in target.split("/"):
        return "src/" + target
    return None


def check_file(root, path, problems):
    rel = os.path.relpath(path, root).replace(os.sep, "/")
    place, reason = place_of(root, rel)
    if reason:
        problems.append("%s: %s" % (rel, reason))
        return
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quote, target = m.group(1), m.group(2)
            reached = resolve(root, path, quote, target, place.roots)
            if reached is None:
                continue
            where = '%s:%d: includes "%s" (%s)' % (rel, number, target, reached)
            other, reason = place_of(root, reached)
            if reason:
                problems.append("%s: %s" % (where, reason))
                continue
            if ".." in target.split("/") and other.unit != place.unit:
                problems.append("%s: `..` leaves %s; include through the include roots instead" %
                                (where, place.unit))
            elif not allowed(place, other):
                if place.only is not None:
                    rule = "%s may use only src/%s" % (place.unit, place.only)
                else:
                    rule = "a layer includes only itself and the layers below it (%s)" % GRAPH
                problems.append("%s: %s is above %s: %s" % (where, describe(other), describe(place), rule))


def sources(root):
    for area in AREAS:
        for dirpath, dirs, files in os.walk(os.path.join(root, area)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(EXTENSIONS):
                    yield os.path.join(dirpath, name)


def check(root):
    problems = []
    for path in sources(root):
        check_file(root, path, problems)
    return problems


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default=ROOT, help="the tree to check (default: this repository)")
    parser.add_argument("--stamp", help="touch this file when every include is allowed")
    args = parser.parse_args(argv)
    problems = check(os.path.abspath(args.root))
    for line in problems:
        print(line, file=sys.stderr)
    if problems:
        print("%d include(s) against the layer graph" % len(problems), file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("includes follow the layer graph\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
