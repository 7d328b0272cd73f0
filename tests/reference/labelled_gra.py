#!/usr/bin/python3
# The braille graphic a run with labels should write, made independently of
# the program: the dots of a .gra written without them, then each label's
# cells as liblouis' Python binding translates them, at the cell geometry of
# typed letters (dot 1 at the label's column and row, dots g apart, cells 3g
# apart), raised over what is there.
#   labelled_gra.py BASE.gra WIDTH HEIGHT GAP 'JSON' > EXPECTED.gra
# JSON: a list of [column, row, table list, text], column and row from 1
# (a title is the label at 1, 1).
import json
import os
import sys

import louis

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from dudivizi_reference import gra  # noqa: E402  (the .gra bytes of a dot matrix)

base, width, height, gap, labels = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
data = open(base, "rb").read()
assert data[:5] == b"\x1b\x35\x00\x1b\x07" and data[-3:] == b"\x1b\x06\x1a"
dots = [[0] * width for _ in range(height)]
for k, line in enumerate(data[5:-3].split(b"\r\n")[: (height + 3) // 4]):
    for x, byte in enumerate(line):
        for j in range(4):
            if byte != 0x20 and (byte - 0x40) >> j & 1:
                dots[4 * k + j][x] = 1

# Dot k + 1 of a cell: its row and column in steps of g from dot 1.
places = [(0, 0), (1, 0), (2, 0), (0, 1), (1, 1), (2, 1)]
for column, row, tables, text in json.loads(labels):
    cells = louis.translateString(tables.split(","), text, mode=louis.dotsIO)
    for i, cell in enumerate(cells):
        for bit, (down, right) in enumerate(places):
            if ord(cell) >> bit & 1:
                dots[row - 1 + down * gap][column - 1 + 3 * gap * i + right * gap] = 1

sys.stdout.buffer.write(gra(dots, width, height))
