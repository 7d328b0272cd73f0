#!/usr/bin/env python3
"""A plain, slow second implementation of the batch conversion, written from
the rules of the formats and the conversion alone, for end-to-end comparison
with the program. Python floats are IEEE doubles and the additions below are
made in the program's order, so the two agree to the dot.

    dudivizi_reference.py convert IN OUT [switches...]   write the .gra the program should write
    dudivizi_reference.py random SEED DIR                write a few random pictures into DIR
"""
import math
import random
import struct
import sys

PAPER = [(76, 112), (95, 140), (118, 176), (101, 80), (126, 100), (157, 124),
         (101, 160), (126, 200), (157, 252), (0, 0)]


class Refused(Exception):
    pass


class Source:
    """File bytes with zeros past the end, read like the program's stream."""

    def __init__(self, data):
        self.data, self.pos, self.ended = data, 0, False

    def read(self, n):
        if self.ended or self.pos + n > len(self.data):
            self.ended = True
            return bytes(n)
        out = self.data[self.pos:self.pos + n]
        self.pos += n
        return out

    def seek(self, p):
        self.pos, self.ended = p, False


def u16(b, o):
    return b[o] | b[o + 1] << 8


def s16(b, o):
    v = u16(b, o)
    return v - 65536 if v >= 32768 else v


def u32(b, o):
    return b[o] | b[o + 1] << 8 | b[o + 2] << 16 | b[o + 3] << 24


def s32(b, o):
    v = u32(b, o)
    return v - (1 << 32) if v >= 1 << 31 else v


class Picture:
    def __init__(self, data, kind):
        self.kind, self.src = kind, Source(data)
        s = self.src
        if kind == "pcx":
            h = s.read(128)
            if h[0] != 0x0A:
                raise Refused(4)
            self.depth = h[3]
            if self.depth not in (1, 8):
                raise Refused(10)
            xmin, ymin, xmax, ymax = s16(h, 4), s16(h, 6), s16(h, 8), s16(h, 10)
            if xmax < xmin or ymax < ymin:
                raise Refused(4)
            self.w, self.h = xmax - xmin + 1, ymax - ymin + 1
            self.line = h[65] * u16(h, 66)
            self.invert = True
            self.start = 128
        else:
            fh = s.read(14)
            if fh[0:2] != b"BM":
                raise Refused(4)
            size = u32(s.read(4), 0)
            if size == 12:
                c = s.read(8)
                w, hh, depth, comp = u16(c, 0), u16(c, 2), u16(c, 6), 0
            else:
                info = s.read(36)
                w, hh, depth = s32(info, 0), s32(info, 4), u16(info, 10)
                comp = u32(info, 12) if size >= 40 else 0
            if depth in (24, 16, 32) or depth not in (1, 4, 8):
                raise Refused(10 if depth in (16, 24, 32) else 4)
            if comp != 0:
                raise Refused(10)
            if w <= 0 or hh <= 0:
                raise Refused(4)
            self.w, self.h, self.depth = w, hh, depth
            self.line = (depth * w + 31) // 32 * 4
            s.seek(14 + size)
            pal = s.read(4)
            self.invert = pal[0] + pal[1] + pal[2] == 0
            self.start = u32(fh, 10)
        if self.line <= 0:
            raise Refused(4)
        if self.w > 6000 or self.h > 6000:
            raise Refused(6)
        if self.line > 6001:
            raise Refused(6)
        self.rewind()

    def rewind(self):
        self.src.seek(self.start)
        self.carry, self.carry_value = 0, 0

    def next_line(self):
        """The next stored line's bytes, inverted where the format says so."""
        n = self.line
        if self.kind == "bmp":
            b = bytearray(self.src.read(n))
            if self.invert and self.depth == 1:
                b = bytearray(x ^ 0xFF for x in b)
            return b
        out = bytearray(n)
        pos = self.carry
        for i in range(min(self.carry, n)):
            out[i] = self.carry_value
        while pos < n:
            b = self.src.read(1)[0]
            if b & 0xC0 == 0xC0:
                count, v = b & 0x3F, self.src.read(1)[0] ^ 0xFF
                for i in range(pos, min(pos + count, n)):
                    out[i] = v
                pos += count
                self.carry_value = v
            else:
                out[pos] = b ^ 0xFF
                pos += 1
        self.carry = pos - n
        return out

    def dark_row(self, line):
        """0/1 per pixel of the picture's width."""
        w = self.w
        if self.depth == 1:
            return [line[x >> 3] >> (7 - (x & 7)) & 1 for x in range(w)]
        if self.depth == 4:
            return [int(((line[x >> 1] >> 4) if x % 2 == 0 else (line[x >> 1] & 15)) != 0) for x in range(w)]
        return [int(line[x] != 0) for x in range(w)]


def parse_switches(args):
    s = dict(size=0, width=76, height=112, dark=3, resize=True, paper=list(PAPER))
    for a in args:
        i = 1
        while i < len(a):
            c = a[i].upper()
            i += 1
            if c in "HW":
                v = 0
                while i < len(a) and a[i].isdigit():
                    v = min(v * 10 + int(a[i]), 65535)
                    i += 1
                s["size"] = 9
                w, h = s["paper"][9]
                s["paper"][9] = (v, h) if c == "W" else (w, v)
                s["width" if c == "W" else "height"] = v
            elif c in "SD" and i < len(a):
                d = a[i]
                i += 1
                if "1" <= d <= "9":
                    if c == "S":
                        s["size"] = int(d) - 1
                        s["width"], s["height"] = s["paper"][s["size"]]
                    else:
                        s["dark"] = int(d)
            elif c == "R":
                s["resize"] = False
    return s


def ceil_(v):
    return int(v) + (1 if v != int(v) else 0)


def convert(pic, s):
    pw, ph = s["paper"][s["size"]]
    width, height = s["width"], s["height"]
    scale = 0.0
    if width and height:
        scale = pic.w / width
        if pic.h / height > scale:
            scale = pic.h / height
            width = ceil_(pic.w / scale)
        else:
            height = ceil_(pic.h / scale)
        if scale > 80:
            raise Refused(6)
    if ph < 2 or ph > 270 or pw < 2 or pw > 175:
        raise Refused(7)
    m = [[0] * 176 for _ in range(271)]
    if s["resize"]:
        rows = [pic.dark_row(pic.next_line()) for _ in range(pic.h)]
        zero = pic.dark_row(pic.next_line())  # what rows past the end would read as

        def p(r, c):
            if c >= pic.w:
                return 0
            return (rows[r] if r < pic.h else zero)[c]

        pos = [i * scale for i in range(max(width, height) + 1)]

        def span(i):
            first = math.trunc(pos[i])
            e1 = pos[i] - first
            if e1 != 0:
                e1 = 1 - e1
            last = math.trunc(pos[i + 1])
            e2 = pos[i + 1] - last
            return first, last, e1, e2

        threshold = (scale * scale) / (10 / s["dark"])
        for y in range(height - 1):
            rf, rl, et, eb = span(y)
            frf, frl = rf + (1 if et != 0 else 0), rl - 1
            for x in range(width):
                cf, cl, el, er = span(x)
                fcf, fcl = cf + (1 if el != 0 else 0), cl - 1
                d = 0.0
                for c in range(fcf, fcl + 1):
                    for r in range(frf, frl + 1):
                        d = p(r, c) + d
                for c in range(fcf, fcl + 1):
                    d = (p(rf, c) * et + d) + p(rl, c) * eb
                for r in range(frf, frl + 1):
                    d = (p(r, cf) * el + d) + p(r, cl) * er
                corner = lambda: ((p(rf, cf) * el + p(rf, cl) * er) * et + d) + (p(rl, cf) * el + p(rl, cl) * er) * eb
                if scale > 1:
                    d = corner()
                elif cf == cl and rf == rl:
                    d = p(rl, cf) * (scale * scale) + d
                elif cf == cl:
                    d = (p(rf, cf) * et + p(rl, cl) * eb) * scale + d
                elif rf == rl:
                    d = (p(rf, cf) * el + p(rl, cl) * er) * scale + d
                else:
                    d = corner()
                m[y][x] = 1 if d > threshold else 0
        n = height
    else:
        n = min(pic.h, ph)
        if pic.kind == "bmp":
            for _ in range(max(0, pic.h - ph)):
                pic.next_line()
        for y in range(n):
            row = pic.dark_row(pic.next_line())
            for x in range(min(pic.w, pw)):
                m[y][x] = row[x]
    if pic.kind == "bmp":
        for i in range(n // 2):
            m[i][:pw], m[n - 1 - i][:pw] = m[n - 1 - i][:pw], m[i][:pw]
    return m, pw, ph


def gra(m, w, h):
    out = bytearray(b"\x1b\x35\x00\x1b\x07")
    for k in range((h + 3) // 4):
        for x in range(w):
            v = sum(1 << j for j in range(4) if 4 * k + j < h and m[4 * k + j][x])
            out.append(0x40 + v if v else 0x20)
        out += b"\r\n"
    return bytes(out + b"\x1b\x06\x1a")


def bmp_bytes(rng, w, h, depth, header=40, black_first=True):
    line = (depth * w + 31) // 32 * 4
    colours = 1 << depth
    pal = bytearray()
    for i in range(colours):
        v = 0 if (i == 0) == black_first else 255
        pal += bytes([v, v, v, 0])
    rows = bytearray()
    for _ in range(h):
        if depth == 1:
            row = bytearray(rng.getrandbits(8) for _ in range(line))
        else:
            per = 8 // depth
            row = bytearray(line)
            for x in range(w):
                v = rng.choice([0, 0, 1, colours - 1])
                row[x // per] |= v << (8 - depth * (x % per + 1))
        rows += row
    offset = 14 + header + len(pal)
    info = struct.pack("<iiHHIIiiII", w, h, 1, depth, 0, len(rows), 2835, 2835, colours, 0)
    info = struct.pack("<I", header) + info + bytes(header - 40)
    return b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset) + info + pal + rows


def pcx_bytes(rng, w, h, depth, planes):
    per_plane = (w * depth + 7) // 8
    per_plane += per_plane % 2
    header = bytearray(128)
    header[0], header[1], header[2], header[3] = 0x0A, 5, 1, depth
    struct.pack_into("<hhhh", header, 4, 0, 0, w - 1, h - 1)
    header[65] = planes
    struct.pack_into("<H", header, 66, per_plane)
    data = bytearray()
    for _ in range(h):
        raw = bytearray(rng.choice([0, 0xFF, 0xFF, 0xFE, rng.getrandbits(8)]) for _ in range(per_plane * planes))
        i = 0
        while i < len(raw):  # runs may not cross the line here; the decoder allows it
            run = 1
            while i + run < len(raw) and raw[i + run] == raw[i] and run < 63:
                run += 1
            if run > 1 or raw[i] >= 0xC0:
                data += bytes([0xC0 | run, raw[i]])
            else:
                data.append(raw[i])
            i += run
    return bytes(header + data)


def main(argv):
    if argv[1] == "convert":
        data = open(argv[2], "rb").read()
        kind = argv[2][-3:].lower()
        try:
            pic = Picture(data, kind)
            m, w, h = convert(pic, parse_switches(argv[4:]))
        except Refused as r:
            print("refused", r.args[0])
            return 3
        open(argv[3], "wb").write(gra(m, w, h))
        return 0
    if argv[1] == "random":
        rng = random.Random(int(argv[2]))
        d = argv[3]
        w, h = rng.randint(5, 130), rng.randint(5, 130)
        open(f"{d}/r1.bmp", "wb").write(bmp_bytes(rng, w, h, 1, header=rng.choice([40, 108, 124]), black_first=rng.random() < 0.5))
        open(f"{d}/r4.bmp", "wb").write(bmp_bytes(rng, rng.randint(3, 90), rng.randint(3, 90), 4))
        open(f"{d}/r8.bmp", "wb").write(bmp_bytes(rng, rng.randint(3, 90), rng.randint(3, 90), 8))
        open(f"{d}/r1.pcx", "wb").write(pcx_bytes(rng, rng.randint(5, 130), rng.randint(5, 130), 1, rng.choice([1, 4])))
        open(f"{d}/r8.pcx", "wb").write(pcx_bytes(rng, rng.randint(3, 90), rng.randint(3, 90), 8, rng.choice([1, 3])))
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
