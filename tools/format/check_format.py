#!/usr/bin/env python3
"""Fails when a C++ source of the tree is not as clang-format (.clang-format at the root) leaves it.

Pass --fix to format the files in place instead.
"""
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FOLDERS = ["src", "app", "tests", "bench"]
SUFFIXES = (".h", ".cpp", ".hpp", ".inl")


def sources():
    for folder in FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(files):
                if name.endswith(SUFFIXES):
                    yield os.path.join(dirpath, name)


def main(argv):
    tool = shutil.which("clang-format")
    if not tool:
        print("clang-format is not installed (scripts/setup.sh installs it)")
        return 1
    files = list(sources())
    mode = ["-i"] if "--fix" in argv else ["--dry-run", "--Werror"]
    failed = False
    for start in range(0, len(files), 100):
        batch = files[start:start + 100]
        if subprocess.run([tool, "--style=file", *mode, *batch], cwd=ROOT).returncode != 0:
            failed = True
    if failed:
        print("Some sources are not formatted: run tools/format/check_format.py --fix")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
