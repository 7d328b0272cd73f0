#!/usr/bin/python3
# Checks the runs of a picture with printed text, independently of the
# program: the listing of --text remove and --text braille, against the
# dots of the same picture with its lines alone and the cells that
# liblouis' Python binding gives.
#   text_labels_check.py WIDTH HEIGHT GAP TABLE PLAIN LINES REMOVE REMOVE.out BRAILLE BRAILLE.out KEY WORD...
# PLAIN, LINES, REMOVE, BRAILLE, KEY: .gra files (the picture converted as
# it is, its lines alone, with --text remove, with --text braille, the key
# sheet); the .out files: those runs' standard output. WORD...: the words
# the listing must hold. Prints what is wrong, one line each; exits 1 then.
import os
import re
import sys

import louis

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dudivizi_reference import gra  # noqa: E402

width, height, gap, table = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
plain_f, lines_f, remove_f, remove_out, braille_f, braille_out, key_f = sys.argv[5:12]
words_wanted = sys.argv[12:]
problems = []


def read_gra(name):
    data = open(name, "rb").read()
    assert data[:5] == b"\x1b\x35\x00\x1b\x07" and data[-3:] == b"\x1b\x06\x1a", name
    dots = [[0] * width for _ in range(height)]
    for k, line in enumerate(data[5:-3].split(b"\r\n")[: (height + 3) // 4]):
        for x, byte in enumerate(line):
            for j in range(4):
                if byte != 0x20 and (byte - 0x40) >> j & 1 and 4 * k + j < height:
                    dots[4 * k + j][x] = 1
    return dots


def cells(text):
    return [ord(c) & 0x3F for c in louis.translateString([table], text, mode=louis.dotsIO)]


WORD = re.compile(r'^Word "(.*)" at dots (\d+),(\d+) to (\d+),(\d+), confidence (\d+): (.*)$')


def listing(name):
    words = []
    for line in open(name, encoding="utf-8").read().splitlines():
        m = WORD.match(line)
        if m:
            text, c1, r1, c2, r2, conf, outcome = m.groups()
            words.append((text, int(c1) - 1, int(r1) - 1, int(c2) - 1, int(r2) - 1, outcome))
    return words


plain, lines, remove, braille = (read_gra(f) for f in (plain_f, lines_f, remove_f, braille_f))

# --text remove: in each word's box no raised dot but the lines', and the
# lines' dots all there; the plain conversion had the wanted words' dots
# there (a piece of a line read as "|" has none but the line's).
removed = [w for w in listing(remove_out) if w[5] == "removed"]
for wanted in words_wanted:
    if wanted not in [w[0] for w in removed]:
        problems.append(f"--text remove does not list {wanted!r} as removed")
for text, c1, r1, c2, r2, _ in removed:
    words_dots = 0
    for r in range(r1, r2 + 1):
        for c in range(c1, c2 + 1):
            if remove[r][c] and not lines[r][c]:
                problems.append(f"{text!r}: dot {c + 1},{r + 1} left raised, not a line's")
            if lines[r][c] and not remove[r][c]:
                problems.append(f"{text!r}: the line's dot {c + 1},{r + 1} was taken away")
            words_dots += plain[r][c] and not lines[r][c]
    if words_dots == 0 and text in words_wanted:
        problems.append(f"{text!r}: the plain conversion has no dot of the word in its box")

# --text braille: the lines of words as the listing groups them (words of
# one line share their outcome), placed by the rule on the drawing without
# text: the nearest place to the line's top-left dot where the cells and one
# empty dot round them touch no raised dot and no label before; else the
# key with a numbered marker.
taken = [[remove[r][c] for c in range(width)] for r in range(height)]
expected = [row[:] for row in remove]
places = [(0, 0), (1, 0), (2, 0), (0, 1), (1, 1), (2, 1)]


def nearest(column, row, n):
    across, down = 3 * gap * (n - 1) + gap + 1, 2 * gap + 1
    best = None
    for r in range(0, height - down + 1):
        for c in range(0, width - across + 1):
            if any(taken[y][x] for y in range(max(r - 1, 0), min(r + down + 1, height))
                   for x in range(max(c - 1, 0), min(c + across + 1, width))):
                continue
            key = ((c - column) ** 2 + (r - row) ** 2, r, c)
            if best is None or key < best:
                best = key
    return None if best is None else (best[2], best[1])


def put(column, row, label):
    for i, cell in enumerate(label):
        for bit, (d, rt) in enumerate(places):
            if cell >> bit & 1:
                expected[row + d * gap][column + 3 * gap * i + rt * gap] = 1
    across = 3 * gap * (len(label) - 1) + gap + 1
    for r in range(row, row + 2 * gap + 1):
        for c in range(column, column + across):
            taken[r][c] = 1


groups = []  # [outcome, text, left, top]
for text, c1, r1, c2, r2, outcome in listing(braille_out):
    if outcome.endswith("left in the drawing"):
        continue
    if groups and groups[-1][0] == outcome:
        groups[-1][1] += " " + text
        groups[-1][2] = min(groups[-1][2], c1)
        groups[-1][3] = min(groups[-1][3], r1)
    else:
        groups.append([outcome, text, c1, r1])
key_lines = []
for outcome, text, left, top in groups:
    label = cells(text)
    spot = nearest(left, top, len(label))
    if spot is not None:
        want = f"label at {spot[0] + 1},{spot[1] + 1}"
    else:
        number = len(key_lines) + 1
        marker = cells(str(number))
        spot = nearest(left, top, len(marker))
        key_lines.append((marker, label))
        want = f"key {number}, marker at {spot[0] + 1},{spot[1] + 1}"
        label = marker
    if outcome != want:
        problems.append(f"{text!r}: the listing says {outcome!r}, the rule gives {want!r}")
    put(spot[0], spot[1], label)
for wanted in words_wanted:
    if not any(wanted in g[1].split(" ") for g in groups):
        problems.append(f"--text braille does not list {wanted!r}")
if open(braille_f, "rb").read() != gra(expected, width, height):
    problems.append("the --text braille file is not the drawing without text with the labels' cells")

# The key sheet: each line's marker, a blank cell and the text, wrapped at
# the paper's edge under the text's first cell, 3g + 1 rows apart.
if key_lines:
    sheet = [[0] * width for _ in range(height)]
    across = (width - gap - 1) // (3 * gap) + 1
    row = 0
    for marker, label in key_lines:
        rows = [marker + [0]]
        for cell in label:
            if len(rows[-1]) == across:
                rows.append([0] * (len(marker) + 1))
            rows[-1].append(cell)
        for line in rows:
            for i, cell in enumerate(line):
                for bit, (d, rt) in enumerate(places):
                    if cell >> bit & 1:
                        sheet[row + d * gap][3 * gap * i + rt * gap] = 1
            row += 3 * gap + 1
    if not os.path.exists(key_f):
        problems.append(f"no key sheet {key_f}")
    elif open(key_f, "rb").read() != gra(sheet, width, height):
        problems.append("the key sheet does not hold the markers and the lines in the key")
else:
    problems.append("no line went into the key")

for p in problems:
    print(p)
sys.exit(1 if problems else 0)
