#!/usr/bin/env python3
"""Tests of build_table.py on a small catalogue in a temporary folder."""

import contextlib
import io
import json
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_table  # noqa: E402

KEYS = ["menu_yes", "trophy_popup_title_for_unlock", "menu_scene_cloud_saved_at", "upgrade_desc_1000", "quiet"]
ENGLISH = {
    "menu_yes": "Yes",
    "trophy_popup_title_for_unlock": "{0} Unlocked",
    "menu_scene_cloud_saved_at": "<b>Saved</b> at {0}",
    "upgrade_desc_1000": "Armour piercing x>>x+{0}",
    "quiet": "",
}


class BuildTableTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        os.makedirs(os.path.join(self.root, "texts"))
        with open(os.path.join(self.root, "catalogue.txt"), "w", encoding="utf-8") as f:
            f.write("# heading\n\n" + "\n".join(KEYS) + "\n")
        for code in build_table.LANGUAGES:
            texts = dict(ENGLISH)
            if code != "en":
                texts["menu_yes"] = f"Yes-{code}"
                texts["trophy_popup_title_for_unlock"] = f"{{0}} ({code})"
            self.write(code, texts)
        self.output = os.path.join(self.root, "table.json")
        self.constants = os.path.join(self.root, "Constants.h")

    def tearDown(self):
        self.folder.cleanup()

    def write(self, code, texts):
        with open(os.path.join(self.root, "texts", code + ".json"), "w", encoding="utf-8") as f:
            json.dump(texts, f, ensure_ascii=False)

    def change(self, code, key, text):
        path = os.path.join(self.root, "texts", code + ".json")
        with open(path, encoding="utf-8") as f:
            texts = json.load(f)
        if text is None:
            del texts[key]
        else:
            texts[key] = text
        self.write(code, texts)

    def run_tool(self, *extra):
        err = io.StringIO()
        with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(err):
            status = build_table.main(["--sources", self.root, "--output", self.output,
                                       "--constants", self.constants, *extra])
        return status, err.getvalue()

    def test_builds_rows_in_catalogue_order_with_columns_in_table_order(self):
        status, err = self.run_tool()
        self.assertEqual(status, 0, err)
        with open(self.output, encoding="utf-8") as f:
            rows = json.load(f)
        self.assertEqual([r["id"] for r in rows], KEYS)
        self.assertEqual(list(rows[0].keys()), ["id"] + build_table.LANGUAGES)
        self.assertEqual(rows[0]["ar"], "Yes-ar")
        with open(self.constants, encoding="utf-8") as f:
            header = f.read()
        self.assertIn('MENU_YES = "menu_yes"', header)
        self.assertIn('EQUIPPED = "Equipped"', header)

    def test_refuses_faulty_texts_and_writes_nothing(self):
        cases = [
            ("missing key", "fr", "menu_yes", None, "missing key 'menu_yes'"),
            ("unknown key", "fr", "menu_maybe", "Peut-être", "unknown key 'menu_maybe'"),
            ("empty text", "de", "menu_yes", "", "'menu_yes' is empty"),
            ("lost placeholder", "jp", "trophy_popup_title_for_unlock", "解放", "placeholders"),
            ("extra placeholder", "jp", "menu_yes", "{1}", "placeholders"),
            ("lost tag", "es", "menu_scene_cloud_saved_at", "Guardado {0}", "rich-text tags"),
            ("x in the label", "sv", "upgrade_desc_1000", "Pansarxgenomträngning x>>x+{0}", "label"),
            ("words after the formula", "it", "upgrade_desc_1000", "Perforazione x>>x+{0} punti", "expression"),
            ("two markers", "it", "upgrade_desc_1000", "Perforazione x>>x>>x+{0}", "exactly one"),
        ]
        for name, code, key, text, message in cases:
            with self.subTest(name):
                self.tearDown()
                self.setUp()
                self.change(code, key, text)
                status, err = self.run_tool()
                self.assertEqual(status, 1)
                self.assertIn(message, err)
                self.assertFalse(os.path.exists(self.output))

    def test_empty_text_is_allowed_where_english_is_empty(self):
        status, err = self.run_tool()
        self.assertEqual(status, 0, err)

    def test_missing_language_needs_the_interim_flag(self):
        os.remove(os.path.join(self.root, "texts", "sv.json"))
        status, err = self.run_tool()
        self.assertEqual(status, 1)
        self.assertIn("sv", err)
        status, err = self.run_tool("--fill-missing-from-en")
        self.assertEqual(status, 0, err)
        with open(self.output, encoding="utf-8") as f:
            self.assertEqual(json.load(f)[0]["sv"], "Yes")

    def test_verify_reports_a_stale_table(self):
        self.assertEqual(self.run_tool()[0], 0)
        self.assertEqual(self.run_tool("--verify")[0], 0)
        self.change("kr", "menu_yes", "예")
        status, err = self.run_tool("--verify")
        self.assertEqual(status, 1)
        self.assertIn("out of date", err)


if __name__ == "__main__":
    unittest.main()
