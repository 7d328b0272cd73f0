"""What the window tests check a written braille graphic against: the raised
dots of a .gra file, and the straight line the editor's strokes and line tool
draw (Bresenham's, both ends, in order from the first)."""


def dots(name):
    """The raised dots of a .gra file as a set of (column, row)."""
    lines = open(name, 'rb').read()[5:-3].split(b'\r\n')[:-1]
    return {(c, 4 * k + j) for k, l in enumerate(lines) for c, ch in enumerate(l)
            for j in range(4) if ch != 0x20 and (ch - 0x40) >> j & 1}


def line(c0, r0, c1, r1):
    """The dots from (c0, r0) to (c1, r1), both included, in order."""
    dc, dr = abs(c1 - c0), -abs(r1 - r0)
    sc, sr = (1 if c0 < c1 else -1), (1 if r0 < r1 else -1)
    err, out = dc + dr, []
    while True:
        out.append((c0, r0))
        if (c0, r0) == (c1, r1):
            return out
        twice = 2 * err
        if twice >= dr:
            err += dr
            c0 += sc
        if twice <= dc:
            err += dc
            r0 += sr
