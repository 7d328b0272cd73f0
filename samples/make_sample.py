#!/usr/bin/env python3
"""Draws the bundled sample picture: a house under a sun, as a 1-bit BMP."""
import math
import struct
import sys

W, H = 240, 200


def dark(x, y):
    # ground line
    if 180 <= y <= 183:
        return True
    # walls: outline 3 pixels thick
    if 100 <= y <= 180 and 40 <= x <= 160:
        if y >= 177 or x <= 43 or x >= 157 or y <= 103:
            return True
        # door
        if 130 <= y and 85 <= x <= 115 and (x <= 88 or x >= 112 or y <= 133):
            return True
        # window
        if 115 <= y <= 145 and 55 <= x <= 80 and (x <= 58 or x >= 77 or y <= 118 or y >= 142 or 66 <= x <= 68 or 129 <= y <= 131):
            return True
        return False
    # roof: a filled triangle
    if 40 <= y < 100 and abs(x - 100) <= (y - 40) * 65 // 60:
        return True
    # sun: a ring
    d = math.hypot(x - 195, y - 40)
    return 18 <= d <= 22


def main(path):
    row_bytes = (W + 31) // 32 * 4
    rows = []
    for y in range(H - 1, -1, -1):  # bottom row first
        bits = bytearray(row_bytes)
        for x in range(W):
            if not dark(x, y):  # palette: 0 black, 1 white
                bits[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(bits))
    pixels = b"".join(rows)
    offset = 14 + 40 + 8
    header = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 1, 0, len(pixels), 2835, 2835, 2, 2)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    with open(path, "wb") as f:
        f.write(header + info + palette + pixels)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "house.bmp")
