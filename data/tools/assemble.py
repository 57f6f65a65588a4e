#!/usr/bin/env python3
"""Assembles the scenario file data/Poland.sce from its fragments.

    python3 data/tools/assemble.py

The scenario is kept as fragments in data/sections/*.sce so that its parts
can be authored apart; this writes the header line of data/Poland.sce
followed by every fragment in the order of their file names, with CR LF line
ends throughout. Run it after changing a fragment and commit both.
"""

import glob
import os
import sys

DATA = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TARGET = os.path.join(DATA, "Poland.sce")
SECTIONS = os.path.join(DATA, "sections")
DEFAULT_HEADER = "Varnholt scenario: Poland, September 1939"
LONGEST_LINE = 159  # the map grid rows; other lines are at most 119


def header():
    """The first line of the current scenario file (no section reads it)."""
    try:
        with open(TARGET, newline="") as f:
            first = f.readline().rstrip("\r\n")
    except OSError:
        first = ""
    return first or DEFAULT_HEADER


def lines_of(path):
    with open(path, newline="") as f:
        text = f.read()
    lines = text.replace("\r\n", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    for n, ln in enumerate(lines, 1):
        if "\r" in ln:
            raise SystemExit("%s:%d: stray carriage return" % (path, n))
        if len(ln) > LONGEST_LINE:
            raise SystemExit("%s:%d: line of %d characters" % (path, n, len(ln)))
    return lines


def main():
    out = [header()]
    for path in sorted(glob.glob(os.path.join(SECTIONS, "*.sce"))):
        out += lines_of(path)
    data = ("\r\n".join(out) + "\r\n").encode()
    with open(TARGET, "wb") as f:
        f.write(data)
    print("wrote %s (%d lines)" % (TARGET, len(out)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
