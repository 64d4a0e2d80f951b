#!/usr/bin/env python3
"""Prints the characters of the window's texts as a fontconfig charset ("20-7e 3001-3002 ...").

The texts are the string literals of the window's sources (ui/: the form tables, messages,
resources), comments left out, plus printable ASCII. A font that has all of them draws every
caption and message of the window without falling back to another font.

    window_charset.py [UI_DIR]    (default: ui/ beside this repository's tests/)
"""
import pathlib
import re
import sys

LITERAL = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')
LINE_COMMENT = re.compile(r"//[^\n]*")
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.S)


def window_characters(ui_dir):
    found = set(range(0x20, 0x7F))
    for path in sorted(ui_dir.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        text = path.read_text(encoding="utf-8")
        text = BLOCK_COMMENT.sub("", LINE_COMMENT.sub("", text))
        for literal in LITERAL.finditer(text):
            found.update(ord(c) for c in literal.group(1) if ord(c) > 0x7E)
    return sorted(found)


def ranges(codes):
    out = []
    start = previous = codes[0]
    for code in codes[1:]:
        if code != previous + 1:
            out.append((start, previous))
            start = code
        previous = code
    out.append((start, previous))
    return " ".join(f"{a:x}" if a == b else f"{a:x}-{b:x}" for a, b in out)


def main():
    here = pathlib.Path(__file__).resolve().parent
    ui_dir = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else here.parent.parent / "ui"
    codes = window_characters(ui_dir)
    if len(codes) <= 0x7F - 0x20:
        sys.exit(f"no texts found under {ui_dir}")
    print(ranges(codes))


if __name__ == "__main__":
    main()
