#!/usr/bin/python3
# liblouis' own translation, through its Python binding, for the tests to
# compare the program's cells with: each line of standard input is
# "TABLE LIST<TAB>TEXT" (UTF-8); each line of output the cells of that text
# as numbers, bit k - 1 for dot k, separated by blanks.
import sys

import louis

for line in sys.stdin.buffer.read().decode("utf-8").split("\n"):
    if not line:
        continue
    tables, text = line.split("\t", 1)
    cells = louis.translateString(tables.split(","), text, mode=louis.dotsIO)
    print(" ".join(str(ord(c) & 0xFF) for c in cells))
