#!/usr/bin/env python3
"""Tests of check_layers.py on a small tree in a temporary folder."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

# The files every case starts from.
TREE = [
    "src/platform/Text.h",
    "src/foundation/core/Slot.h",
    "src/foundation/data/Tables.h",
    "src/board/Board.h",
    "src/board/Cell.h",
    "src/game/PlayerManager.h",
    "tests/support/World.h",
    "tests/support/foundation/FixtureTables.h",
    "tests/board/BoardFixture.h",
    "tests/hero/HeroFixture.h",
    "app/boot/GameBoot.h",
    "app/desktop/Window.h",
    "bench/BenchSupport.h",
]

# (file, its include line, the problem's words or None when allowed)
CASES = [
    # Upward, whatever the spelling.
    ("src/board/Board.cpp", '#include "game/PlayerManager.h"', "game is above board"),
    ("src/board/Board.cpp", '#include "../game/PlayerManager.h"', "`..` leaves src/board"),
    ("src/board/Board.cpp", '#include <game/PlayerManager.h>', "game is above board"),
    ("src/foundation/core/Slot.cpp", '#include "foundation/data/Tables.h"', "foundation/data is above"),
    ("src/foundation/core/Slot.cpp", '#include "../data/Tables.h"', "foundation/data is above"),
    ("src/board/Board.cpp", '#include "boot/GameBoot.h"', None),  # not on the game code's roots
    ("src/board/Board.cpp", '#include "../../app/boot/GameBoot.h"', "`..` leaves src/board"),
    ("src/board/Board.cpp", '#include "../../tests/board/BoardFixture.h"', "`..` leaves src/board"),
    # Beside the file first, as the compiler looks.
    ("src/board/Board.cpp", '#include "Cell.h"', None),
    ("src/board/Board.cpp", '#include "Board.h"', None),
    ("src/platform/Text.cpp", '#include "Board.h"', None),  # no Board.h beside it, none on the roots
    ("src/foundation/core/Slot.cpp", '#include "../core/Slot.h"', None),  # `..` staying in the layer
    # Downward and libraries.
    ("src/game/Game.cpp", '#include "board/Board.h"', None),
    ("src/game/Game.cpp", '#include <vector>', None),
    ("src/board/Board.cpp", '#include "platform/BuildVersion.h"', None),  # written by the build
    ("src/board/Board.cpp", '#include "game/GeneratedIds.h"', "game is above board"),
    # Tests stand at their layer.
    ("tests/board/CellTest.cpp", '#include "World.h"', None),
    ("tests/board/CellTest.cpp", '#include "board/Board.h"', None),
    ("tests/board/CellTest.cpp", '#include "game/PlayerManager.h"', "game is above the tests of board"),
    ("tests/board/CellTest.cpp", '#include "hero/HeroFixture.h"', "the tests of hero is above"),
    ("tests/hero/SkillTest.cpp", '#include "board/BoardFixture.h"', None),
    ("tests/hero/SkillTest.cpp", '#include "../board/BoardFixture.h"', "`..` leaves tests/hero"),
    ("tests/support/World.cpp", '#include "board/Board.h"', "board is above"),
    ("tests/support/foundation/FixtureTables.cpp", '#include "foundation/data/Tables.h"', None),
    ("tests/support/foundation/FixtureTables.cpp", '#include "board/Board.h"', "board is above"),
    ("tests/board/CellTest.cpp", '#include "FixtureTables.h"', None),  # its folder is a root
    ("tests/platform/TextTest.cpp", '#include "FixtureTables.h"', "tests/support/foundation is above the tests of platform"),
    ("tests/app/AppTest.cpp", '#include "boot/GameBoot.h"', None),
    # The window uses the platform alone; the composition root and the benchmarks use anything.
    ("app/desktop/Window.cpp", '#include "platform/Text.h"', None),
    ("app/desktop/Window.cpp", '#include "Window.h"', None),
    ("app/desktop/Window.cpp", '#include "foundation/core/Slot.h"', "app/desktop may use only src/platform"),
    ("app/desktop/Window.cpp", '#include "boot/GameBoot.h"', "app/desktop may use only src/platform"),
    ("app/boot/GameBoot.cpp", '#include "game/PlayerManager.h"', None),
    ("app/main.cpp", '#include "desktop/Window.h"', None),
    ("bench/BoardBench.cpp", '#include "BenchSupport.h"', None),
    ("bench/BoardBench.cpp", '#include "boot/GameBoot.h"', None),
]


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        for rel in TREE:
            self.write(rel, "#pragma once\n")

    def tearDown(self):
        self.folder.cleanup()

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def test_each_include_is_judged_by_what_it_reaches(self):
        for rel, line, problem in CASES:
            with self.subTest(file=rel, include=line):
                self.write(rel, "// a source\n" + line + "\n")
                found = check_layers.check(self.root)
                os.remove(os.path.join(self.root, rel))
                if problem is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertIn(problem, found[0])
                    # Both files and the line are named.
                    self.assertTrue(found[0].startswith(rel + ":2: "), found[0])

    def test_the_message_names_the_file_reached_and_the_rule(self):
        self.write("src/board/Board.cpp", '#include "../game/PlayerManager.h"\n#include "game/PlayerManager.h"\n')
        found = check_layers.check(self.root)
        self.assertEqual(len(found), 2, found)
        for line in found:
            self.assertIn("(src/game/PlayerManager.h)", line)
        self.assertIn("a layer includes only itself and the layers below it", found[1])

    def test_a_file_outside_the_graph_is_a_problem(self):
        self.write("src/render/Thing.h", "#pragma once\n")
        self.write("src/foundation/Loose.h", "#pragma once\n")
        self.write("tests/misc/Test.cpp", "\n")
        found = check_layers.check(self.root)
        self.assertEqual(len(found), 3, found)
        self.assertTrue(any("src/render is not a layer" in p for p in found))
        self.assertTrue(any("in no foundation folder" in p for p in found))
        self.assertTrue(any("tests/misc is not a layer" in p for p in found))

    def test_the_stamp_is_written_only_when_every_include_is_allowed(self):
        stamp = os.path.join(self.root, "stamp")
        self.write("src/board/Board.cpp", '#include "game/PlayerManager.h"\n')
        with contextlib.redirect_stderr(io.StringIO()) as said:
            self.assertEqual(check_layers.main(["--root", self.root, "--stamp", stamp]), 1)
        self.assertIn("1 include(s) against the layer graph", said.getvalue())
        self.assertFalse(os.path.exists(stamp))
        os.remove(os.path.join(self.root, "src/board/Board.cpp"))
        self.assertEqual(check_layers.main(["--root", self.root, "--stamp", stamp]), 0)
        self.assertTrue(os.path.exists(stamp))


if __name__ == "__main__":
    unittest.main()
