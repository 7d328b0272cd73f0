#!/usr/bin/python3
"""A coloured diagram of any size as an RGB PNG, written row by row (a
30000 x 30000 one takes little memory to make): a white page with a grid of
filled boxes in six colours, each with a one-pixel blend of its colour and
white round it (as an anti-aliased drawing has), and a black frame.

    colour_diagram.py W H OUT.png
"""
import struct
import sys
import zlib

COLOURS = [(230, 25, 25), (25, 50, 230), (25, 160, 40), (255, 200, 0), (140, 60, 170), (48, 48, 48)]
WHITE = (255, 255, 255)


def blend(c):
    return tuple((v + 255) // 2 for v in c)


def main(argv):
    w, h, out = int(argv[1]), int(argv[2]), argv[3]
    cells = 6  # boxes across and down
    cw, ch = w // cells, h // cells
    frame = max(w // 200, 2)

    def row(y):
        if y < frame or y >= h - frame:
            return bytes(3 * w)
        parts = [bytes(3 * frame)]
        cy, oy = divmod(y, ch)
        inside_y = ch // 5 <= oy < ch - ch // 5
        edge_y = oy in (ch // 5 - 1, ch - ch // 5)
        x = frame
        for cx in range(cells):
            left, right = cx * cw + cw // 5, cx * cw + cw - cw // 5
            c = COLOURS[(cx + 2 * cy) % len(COLOURS)]
            start, end = max(cx * cw, frame), min((cx + 1) * cw, w - frame)
            if inside_y:
                parts += [bytes(WHITE) * (left - 1 - start), bytes(blend(c)), bytes(c) * (right - left),
                          bytes(blend(c)), bytes(WHITE) * (end - right - 1)]
            elif edge_y:
                parts += [bytes(WHITE) * (left - start), bytes(blend(c)) * (right - left), bytes(WHITE) * (end - right)]
            else:
                parts.append(bytes(WHITE) * (end - start))
            x = end
        parts.append(bytes(WHITE) * (w - frame - x) + bytes(3 * frame))
        return b"".join(parts)

    with open(out, "wb") as f:
        def chunk(kind, data):
            f.write(struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
        f.write(b"\x89PNG\r\n\x1a\n")
        chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
        z = zlib.compressobj(1)
        data = []
        size = 0
        last = None
        for y in range(h):
            line = row(y)
            # Filter "up" for a row like the one before: all zeros, tiny.
            piece = b"\x02" + bytes(3 * w) if line == last else b"\x00" + line
            last = line
            data.append(z.compress(piece))
            size += len(data[-1])
            if size > 1 << 20:
                chunk(b"IDAT", b"".join(data))
                data, size = [], 0
        data.append(z.flush())
        chunk(b"IDAT", b"".join(data))
        chunk(b"IEND", b"")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
