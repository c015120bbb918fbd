#!/usr/bin/env python3
"""Build the default food catalogues from data/foods.tsv and the USDA SR28 table.

data/foods.tsv names each food (NDB number, English, Russian and Lithuanian name);
the energy and macronutrient values come from the USDA file, which stays outside
the repository. The generated files are committed, so the program never needs
the USDA file at build or run time.

  scripts/make-catalogues.py            write data/Tolvari_{en,ru,lt}.txt
  scripts/make-catalogues.py --check    compare them with a fresh build

Exit codes: 0 fine, 1 a committed catalogue differs (--check), 2 bad input,
77 the source file is absent under --check (a CTest "skipped").
"""

import argparse
import re
import sys
import unicodedata
from decimal import ROUND_HALF_UP, Decimal, InvalidOperation
from pathlib import Path

REPO_ROOT = Path(__file__).resolve().parent.parent
DEFAULT_SOURCE = REPO_ROOT.parent / "shared" / "data" / "usda-sr28-foods.tsv"
DEFAULT_DATA_DIR = REPO_ROOT / "data"

MAPPING_HEADER = ["ndb_no", "en", "ru", "lt"]
LANGUAGES = ["en", "ru", "lt"]
# Russian and Lithuanian readers write decimals with a comma; the program shows
# the fields as they are, so the comma has to be in the file.
DECIMAL_COMMA = {"en": False, "ru": True, "lt": True}
SOURCE_COLUMNS = ["ndb_no", "name", "kcal", "protein_g", "fat_g", "carb_g"]

BOM = b"\xef\xbb\xbf"
EOL = b"\r\n"
EXIT_DIFFERENT = 1
EXIT_BAD_INPUT = 2
EXIT_SKIPPED = 77


class InputError(Exception):
    """Input that cannot be turned into catalogues; the message lists every fault."""


def read_lines(path):
    """Lines of a UTF-8, LF-separated text file, without the final empty one."""
    try:
        text = path.read_bytes().decode("utf-8")
    except UnicodeDecodeError as e:
        raise InputError(f"{path}: not valid UTF-8 ({e})") from None
    if text.startswith("\ufeff"):
        raise InputError(f"{path}: starts with a byte-order mark; save it as plain UTF-8")
    if "\r" in text:
        raise InputError(f"{path}: contains CR; lines must end with LF only")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def read_source(path):
    """NDB number -> (kcal, protein, fat, carbohydrate) as the source text gives them."""
    lines = read_lines(path)
    if not lines:
        raise InputError(f"{path}: empty")
    header = lines[0].split("\t")
    missing = [c for c in SOURCE_COLUMNS if c not in header]
    if missing:
        raise InputError(f"{path}: header lacks column(s) {', '.join(missing)}")
    col = {c: header.index(c) for c in SOURCE_COLUMNS}
    foods = {}
    errors = []
    for number, line in enumerate(lines[1:], start=2):
        fields = line.split("\t")
        if len(fields) != len(header):
            errors.append(f"{path}:{number}: {len(fields)} fields, header has {len(header)}")
            continue
        ndb = fields[col["ndb_no"]]
        if ndb in foods:
            errors.append(f"{path}:{number}: NDB number {ndb} appears twice")
            continue
        foods[ndb] = tuple(fields[col[c]] for c in SOURCE_COLUMNS[2:])
    if errors:
        raise InputError("\n".join(errors))
    return foods


def name_fault(name):
    """Why a name cannot go into a catalogue, or None."""
    if name.strip() == "":
        return "empty name"
    if ";" in name:
        return "name contains ';'"
    if name != name.strip():
        return "name has leading or trailing spaces"
    # Control and format characters (a stray BOM, a zero-width space) would be
    # invisible in the table yet make two names differ.
    for ch in name:
        if unicodedata.category(ch).startswith("C"):
            return f"name contains control character U+{ord(ch):04X}"
    return None


def read_mapping(path):
    """Rows of foods.tsv as (line number, ndb, {language: name}), validated."""
    lines = read_lines(path)
    if not lines or lines[0].split("\t") != MAPPING_HEADER:
        raise InputError(f"{path}:1: header must be {' '.join(MAPPING_HEADER)} (tab-separated)")
    rows = []
    errors = []
    seen_ndb = {}
    seen_name = {lang: {} for lang in LANGUAGES}
    for number, line in enumerate(lines[1:], start=2):
        where = f"{path}:{number}"
        fields = line.split("\t")
        if len(fields) != len(MAPPING_HEADER):
            errors.append(f"{where}: {len(fields)} tab-separated fields, expected "
                          f"{len(MAPPING_HEADER)} (a name may not contain a tab)")
            continue
        ndb, names = fields[0], dict(zip(LANGUAGES, fields[1:]))
        if not re.fullmatch(r"\d+", ndb):
            errors.append(f"{where}: NDB number '{ndb}' is not a number")
        elif ndb in seen_ndb:
            errors.append(f"{where}: NDB number {ndb} already on line {seen_ndb[ndb]}")
        else:
            seen_ndb[ndb] = number
        for lang, name in names.items():
            fault = name_fault(name)
            if fault:
                errors.append(f"{where}: {lang}: {fault}: '{name}'")
                continue
            # The program sorts and searches case-insensitively, so "Kefir" and
            # "kefir" would be two rows nobody can tell apart.
            key = name.casefold()
            if key in seen_name[lang]:
                errors.append(f"{where}: {lang}: name '{name}' already on line {seen_name[lang][key]}")
            else:
                seen_name[lang][key] = number
        rows.append((number, ndb, names))
    if len(rows) == 0:
        errors.append(f"{path}: no foods")
    if errors:
        raise InputError("\n".join(errors))
    return rows


def one_decimal(text, decimal_comma):
    value = Decimal(text).quantize(Decimal("0.1"), rounding=ROUND_HALF_UP)
    out = format(value, "f")
    return out.replace(".", ",") if decimal_comma else out


def build(mapping_path, source_path):
    """Catalogue file name -> exact bytes."""
    rows = read_mapping(mapping_path)
    source = read_source(source_path)
    errors = []
    values = []
    for number, ndb, _ in rows:
        where = f"{mapping_path}:{number}"
        if ndb not in source:
            errors.append(f"{where}: NDB number {ndb} is not in {source_path}")
            continue
        kcal, *macros = source[ndb]
        if not re.fullmatch(r"\d+", kcal):
            errors.append(f"{where}: source kcal for {ndb} is '{kcal}', not a whole number")
            continue
        try:
            if any(Decimal(m) < 0 or not Decimal(m).is_finite() for m in macros):
                raise InvalidOperation
        except InvalidOperation:
            errors.append(f"{where}: source values for {ndb} are not usable: {' '.join(macros)}")
            continue
        values.append((kcal, macros))
    if errors:
        raise InputError("\n".join(errors))

    files = {}
    for lang in LANGUAGES:
        lines = []
        for (_, _, names), (kcal, macros) in zip(rows, values):
            fields = [names[lang], kcal] + [one_decimal(m, DECIMAL_COMMA[lang]) for m in macros]
            lines.append("".join(f + ";" for f in fields))
        # The loader expects Windows-style text: a BOM, CR LF between lines and
        # none after the last.
        files[f"Tolvari_{lang}.txt"] = BOM + EOL.join(line.encode("utf-8") for line in lines)
    return files


def first_difference(expected, actual):
    """A short description of where actual stops matching expected."""
    if actual.startswith(BOM) != expected.startswith(BOM):
        return "byte-order mark missing" if expected.startswith(BOM) else "unexpected byte-order mark"
    if b"\n" in actual and EOL not in actual:
        return "lines end with LF, expected CR LF"
    if actual.endswith(EOL) and not expected.endswith(EOL):
        return "line break after the last line"
    want = expected.split(EOL)
    have = actual.split(EOL)
    for i, (w, h) in enumerate(zip(want, have), start=1):
        if w != h:
            w_text = w.decode("utf-8", "replace").lstrip("\ufeff")
            h_text = h.decode("utf-8", "replace").lstrip("\ufeff")
            return f"line {i}: expected '{w_text}', found '{h_text}'"
    return f"{len(have)} lines, expected {len(want)}"


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", type=Path, default=DEFAULT_SOURCE,
                        help=f"USDA SR28 table (default: {DEFAULT_SOURCE})")
    parser.add_argument("--data-dir", type=Path, default=DEFAULT_DATA_DIR,
                        help="folder with foods.tsv and the catalogues (default: data/ of this repository)")
    parser.add_argument("--check", action="store_true",
                        help="do not write; fail if a catalogue differs from a fresh build")
    args = parser.parse_args(argv)

    mapping = args.data_dir / "foods.tsv"
    if not args.source.is_file():
        if args.check:
            print(f"source not found, skipping: {args.source}")
            return EXIT_SKIPPED
        print(f"error: source not found: {args.source}", file=sys.stderr)
        return EXIT_BAD_INPUT
    try:
        files = build(mapping, args.source)
    except (InputError, OSError) as e:
        print(f"error: {e}", file=sys.stderr)
        return EXIT_BAD_INPUT

    foods = files["Tolvari_en.txt"].count(EOL) + 1
    if args.check:
        for name, expected in files.items():
            path = args.data_dir / name
            try:
                actual = path.read_bytes()
            except OSError as e:
                print(f"{path}: cannot read ({e.strerror}); run scripts/make-catalogues.py", file=sys.stderr)
                return EXIT_DIFFERENT
            if actual != expected:
                print(f"{path}: {first_difference(expected, actual)}; run scripts/make-catalogues.py",
                      file=sys.stderr)
                return EXIT_DIFFERENT
        print(f"catalogues up to date ({foods} foods)")
        return 0

    for name, content in files.items():
        (args.data_dir / name).write_bytes(content)
        print(f"wrote {args.data_dir / name} ({foods} foods)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
