#!/usr/bin/env python3
"""Build the localisation table from the per-language text files.

Sources (all UTF-8):
  tools/localization/catalogue.txt      every key, one per line, in table order
  tools/localization/texts/<code>.json  one JSON object key -> text per language

Output:
  resources/Data/localization_data.json one JSON array of rows
  {"id": key, "kr": ..., "en": ..., ...} in catalogue order, languages in
  column order.
  src/foundation/localization/LocalizationConstants.h one constant per key, named by the
  key in upper case.

Every language must hold every catalogue key and no other key. A text may be
empty only where the English text is empty. Placeholders ({0}, {1}, {2}) and
rich-text tags (<color=...>, </color>, <size=N>, <b>, ...) must be the same as
in English (same multiset; their order may follow the language). Upgrade
descriptions must keep the "<label> x>>x<expression>" form the item shop
evaluates: exactly one ">>", no lower-case "x" in the label, nothing but the
expression after it.

Usage:
  build_table.py                 check all languages, write the table
  build_table.py --check jp th   check only these languages, write nothing
  build_table.py --verify        check all languages and that the committed
                                 table and constants are what the sources give
  build_table.py --fill-missing-from-en
                                 interim only: a missing language file or key
                                 takes the English text (reported as warnings)
  --sources DIR                  read catalogue.txt and texts/ from DIR (tests)

Exit status 0 on success, 1 when any check fails (nothing is written then).
"""

import argparse
import json
import os
import re
import sys
from collections import Counter

LANGUAGES = ["kr", "en", "jp", "th", "zh", "hi", "it", "fr", "de", "ind",
             "vi", "ru", "ar", "sv", "es"]

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CATALOGUE = os.path.join(HERE, "catalogue.txt")
TEXTS = os.path.join(HERE, "texts")
OUTPUT = os.path.join(ROOT, "resources", "Data", "localization_data.json")
CONSTANTS = os.path.join(ROOT, "src", "foundation", "localization", "LocalizationConstants.h")
# Catalogued constants that name no row of the table.
EXTRA_CONSTANTS = {"EQUIPPED": "Equipped"}

PLACEHOLDER = re.compile(r"\{\d+\}")
TAG = re.compile(r"<[^<>\s][^<>]*>")
UPGRADE_TAIL = re.compile(r"^(?:[-+*/().0-9 ]|\{0\})+$")


def set_sources(folder):
    global CATALOGUE, TEXTS
    CATALOGUE = os.path.join(folder, "catalogue.txt")
    TEXTS = os.path.join(folder, "texts")


def read_catalogue(path):
    keys = []
    seen = set()
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            key = line.strip()
            if not key or key.startswith("#"):
                continue
            if key in seen:
                raise SystemExit(f"{path}:{number}: key '{key}' listed twice")
            seen.add(key)
            keys.append(key)
    return keys


def read_texts(code):
    path = os.path.join(TEXTS, code + ".json")
    if not os.path.exists(path):
        return None, path
    with open(path, encoding="utf-8") as f:
        try:
            data = json.load(f)
        except json.JSONDecodeError as e:
            raise SystemExit(f"{path}: not valid JSON: {e}")
    if not isinstance(data, dict):
        raise SystemExit(f"{path}: expected one JSON object of key -> text")
    for key, text in data.items():
        if not isinstance(text, str):
            raise SystemExit(f"{path}: text of '{key}' is not a string")
    return data, path


def check_upgrade_formula(text):
    """Returns a problem description, or None when the formula is usable."""
    if text.count(">>") != 1:
        return "needs exactly one '>>'"
    label, _, rest = text.partition("x>>x")
    if not rest and not text.endswith("x>>x"):
        return "needs the marker 'x>>x'"
    if "x" in label:
        return "lower-case 'x' in the label would be replaced by the value"
    if "{0}" not in rest or not UPGRADE_TAIL.match(rest):
        return "after 'x>>x' only an expression in {0} may follow"
    return None


def check_language(code, texts, english, keys, problems):
    known = set(keys)
    for key in texts:
        if key not in known:
            problems.append(f"{code}: unknown key '{key}' (not in the catalogue)")
    for key in keys:
        if key not in texts:
            problems.append(f"{code}: missing key '{key}'")
            continue
        text = texts[key]
        source = english.get(key, "")
        if text == "" and source != "":
            problems.append(f"{code}: '{key}' is empty")
            continue
        if Counter(PLACEHOLDER.findall(text)) != Counter(PLACEHOLDER.findall(source)):
            problems.append(f"{code}: '{key}' placeholders {sorted(PLACEHOLDER.findall(text))}"
                            f" differ from English {sorted(PLACEHOLDER.findall(source))}")
        if Counter(TAG.findall(text)) != Counter(TAG.findall(source)):
            problems.append(f"{code}: '{key}' rich-text tags {sorted(TAG.findall(text))}"
                            f" differ from English {sorted(TAG.findall(source))}")
        if key.startswith("upgrade_desc_"):
            issue = check_upgrade_formula(text)
            if issue:
                problems.append(f"{code}: '{key}' {issue}: {text!r}")


def write_atomically(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(temporary, path)


def constants_header(keys):
    lines = ["#pragma once", "",
             "// Generated by tools/localization/build_table.py from catalogue.txt; do not edit.",
             "// The localisation keys, one constant per key, named by the key in upper case.",
             "// clang-format off", "namespace morvane::LocalizationConstants {", ""]
    names = {}
    for key in keys:
        names[key.upper()] = key
    for name, value in EXTRA_CONSTANTS.items():
        names.setdefault(name, value)
    for name in sorted(names):
        lines.append(f'inline constexpr const char* {name} = "{names[name]}";')
    lines += ["", "// Where the table is made from (a note for people; nothing reads it).",
              'inline constexpr const char* excelFilePath = "tools/localization/texts";']
    lines += ["", "} // namespace morvane::LocalizationConstants", "// clang-format on", ""]
    return "\n".join(lines)


def main(argv):
    parser = argparse.ArgumentParser(description="Build resources/Data/localization_data.json")
    parser.add_argument("--check", nargs="+", metavar="CODE",
                        help="only check these languages; write nothing")
    parser.add_argument("--fill-missing-from-en", action="store_true",
                        help="interim: take English where a language file or key is missing")
    parser.add_argument("--verify", action="store_true",
                        help="write nothing; fail when the committed table or constants are stale")
    parser.add_argument("--output", default=OUTPUT, help="table to write")
    parser.add_argument("--constants", default=None, help="constants header to write")
    parser.add_argument("--sources", default=None, help="folder holding catalogue.txt and texts/")
    args = parser.parse_args(argv)
    if args.sources:
        set_sources(args.sources)
    constants_path = args.constants or (CONSTANTS if args.output == OUTPUT else None)

    keys = read_catalogue(CATALOGUE)
    english, english_path = read_texts("en")
    if english is None:
        print(f"error: {english_path} is missing", file=sys.stderr)
        return 1

    codes = args.check if args.check else LANGUAGES
    for code in codes:
        if code not in LANGUAGES:
            print(f"error: unknown language code '{code}'", file=sys.stderr)
            return 1

    problems = []
    warnings = []
    tables = {}
    for code in codes:
        texts, path = read_texts(code)
        if texts is None:
            if args.fill_missing_from_en:
                warnings.append(f"{code}: no {os.path.relpath(path, ROOT)}, using English")
                texts = dict(english)
            else:
                problems.append(f"{code}: {os.path.relpath(path, ROOT)} is missing")
                continue
        elif args.fill_missing_from_en:
            missing = [k for k in keys if k not in texts]
            if missing:
                warnings.append(f"{code}: {len(missing)} keys missing, using English")
                texts = dict(texts)
                for k in missing:
                    texts[k] = english.get(k, "")
        check_language(code, texts, english, keys, problems)
        tables[code] = texts

    for line in warnings:
        print("warning: " + line, file=sys.stderr)
    if problems:
        for line in problems:
            print("error: " + line, file=sys.stderr)
        print(f"{len(problems)} problem(s); nothing written", file=sys.stderr)
        return 1
    if args.check:
        print(f"ok: {', '.join(codes)} ({len(keys)} keys)")
        return 0

    rows = []
    for key in keys:
        row = {"id": key}
        for code in LANGUAGES:
            row[code] = tables[code][key]
        rows.append(row)
    body = ",\n".join(json.dumps(row, ensure_ascii=False) for row in rows)
    table = "[\n" + body + "\n]\n"
    header = constants_header(keys)
    if args.verify:
        stale = []
        for path, text in ((args.output, table), (constants_path, header)):
            if not path:
                continue
            try:
                with open(path, encoding="utf-8") as f:
                    current = f.read()
            except OSError:
                current = None
            if current != text:
                stale.append(os.path.relpath(path, ROOT))
        if stale:
            print("error: out of date, run tools/localization/build_table.py: " + ", ".join(stale),
                  file=sys.stderr)
            return 1
        print(f"ok: table and constants are up to date ({len(rows)} rows)")
        return 0
    write_atomically(args.output, table)
    print(f"wrote {os.path.relpath(args.output, ROOT)}: {len(rows)} rows x {len(LANGUAGES)} languages")
    if constants_path:
        write_atomically(constants_path, header)
        print(f"wrote {os.path.relpath(constants_path, ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
