#!/usr/bin/env python3
"""Large pictures for the reduction tests, made at test time (small on disk
would still be large in memory): a PNG of 1-bit grey rows, written row by
row, and a PBM, each white with one black rectangle.

    make_large.py png W H X0 Y0 X1 Y1 OUT    black where X0 <= x < X1, Y0 <= y < Y1
    make_large.py pbm W H X0 Y0 X1 Y1 OUT
"""
import struct
import sys
import zlib


def rows(w, x0, x1):
    def packed(dark_from, dark_to):
        bits = bytearray((w + 7) // 8)
        for x in range(dark_from, dark_to):
            bits[x >> 3] |= 0x80 >> (x & 7)
        return bits
    return packed(0, 0), packed(x0, x1)


def main(argv):
    kind, w, h, x0, y0, x1, y1, out = argv[1], *map(int, argv[2:8]), argv[8]
    white, line = rows(w, x0, x1)
    with open(out, "wb") as f:
        if kind == "pbm":
            f.write(b"P4\n%d %d\n" % (w, h))
            for y in range(h):
                f.write(line if y0 <= y < y1 else white)
            return 0
        # PNG grey, 1 bit: a 1 is white, so the rows are inverted.
        white, line = bytes(b ^ 0xFF for b in white), bytes(b ^ 0xFF for b in line)

        def chunk(kind, data):
            f.write(struct.pack(">I", len(data)) + kind + data +
                    struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
        f.write(b"\x89PNG\r\n\x1a\n")
        chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 1, 0, 0, 0, 0))
        z = zlib.compressobj(1)
        data = bytearray()
        for y in range(h):
            data += z.compress(b"\x00" + (line if y0 <= y < y1 else white))
            if len(data) > 1 << 20:
                chunk(b"IDAT", bytes(data))
                data = bytearray()
        data += z.flush()
        chunk(b"IDAT", bytes(data))
        chunk(b"IEND", b"")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
