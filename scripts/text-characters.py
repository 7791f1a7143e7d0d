#!/usr/bin/env python3
"""The characters the game's texts can hold, for cutting the page's fonts to them.

Reads every string literal of the game's C++ sources and every string of its JSON assets (item
names, level groups), and writes the characters found, with the digits that numbers, times and
dates are written in at run time, as one line of UTF-8 to OUT:

    text-characters.py OUT SOURCE_ROOT
"""
import json
import pathlib
import sys


def literals(code):
    """The string literals of C++ source text, comments and character literals left out."""
    i, n = 0, len(code)
    while i < n:
        c = code[i]
        if code.startswith("//", i):
            i = code.find("\n", i)
            i = n if i < 0 else i
        elif code.startswith("/*", i):
            i = code.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == "R" and code.startswith('R"', i) and (i == 0 or not (code[i - 1].isalnum() or code[i - 1] == "_")):
            open_ = code.find("(", i + 2)
            delimiter = ")" + code[i + 2:open_] + '"'
            end = code.find(delimiter, open_ + 1)
            end = n if end < 0 else end
            yield code[open_ + 1:end]
            i = end + len(delimiter)
        elif c == '"' or c == "'":
            j, text = i + 1, []
            while j < n and code[j] != c:
                if code[j] == "\\":
                    j += 1
                else:
                    text.append(code[j])
                j += 1
            if c == '"':
                yield "".join(text)
            i = j + 1
        else:
            i += 1


def strings(value):
    """Every string in a JSON value: keys are names, not texts."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings(v)


def main(out, root):
    root = pathlib.Path(root)
    found = set("0123456789")
    for path in sorted((root / "src").rglob("*")):
        if path.suffix in (".cpp", ".h"):
            for text in literals(path.read_text(encoding="utf-8")):
                found.update(text)
    for path in sorted((root / "assets").rglob("*.json")):
        found.update("".join(strings(json.loads(path.read_text(encoding="utf-8")))))
    # Only what a line of text can show: no line breaks or other controls.
    shown = sorted(ch for ch in found if ch.isprintable())
    pathlib.Path(out).write_text("".join(shown) + "\n", encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
