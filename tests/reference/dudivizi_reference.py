#!/usr/bin/env python3
"""A plain, slow second implementation of the batch conversion, written from
the rules of the formats and the conversion alone, for end-to-end comparison
with the program. Python floats are IEEE doubles and the additions below are
made in the program's order, so the two agree to the dot.

    dudivizi_reference.py convert IN OUT [switches...]   write the .gra the program should write
    dudivizi_reference.py random SEED DIR                write a few random pictures into DIR
    dudivizi_reference.py decoded PAM KIND OUT [switches...]
        the .gra for a picture given by another program's decoding of it (a PAM
        of 8-bit RGB_ALPHA): KIND "bmp" for a bottom-up BMP, "picture" for the
        formats a library reads and for the rows of a PCX or a top-down BMP
        (reduced by a whole factor beyond the limits, a BMP beyond 6000 a side)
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


def shape_of(dark, opaque, shape):
    """Whether a pixel judged dark or light, opaque or not, is raised: the dark
    ones, the light ones (--negative) or every opaque one (--opaque); a pixel
    less than half opaque never."""
    if not opaque:
        return 0
    return int({"dark": dark, "light": not dark, "opaque": True}[shape])


def pixel_shape(r, g, b, a, n, shape):
    """The lightness rule (below n tenths of white) and the shape."""
    return shape_of(10 * ((299 * r + 587 * g + 114 * b) // 1000) < 255 * n, a >= 128, shape)


def lightness_dark(r, g, b, a, n):
    """The lightness rule: at least half opaque and below n tenths of white."""
    return pixel_shape(r, g, b, a, n, "dark")


def channel(pixel, mask, absent):
    if mask == 0:
        return absent
    shift = (mask & -mask).bit_length() - 1
    top = mask >> shift
    return (((pixel & mask) >> shift) * 255 + top // 2) // top


class Picture:
    def __init__(self, data, kind, lightness=0, shape="dark"):
        self.kind, self.src, self.shape = kind, Source(data), shape
        self.own = None  # rows judged here rather than by the old line rules
        self.top_down = False
        s = self.src
        n = lightness or 5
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
            planes, per = h[65], u16(h, 66)
            if lightness and not (self.depth == 1 and planes == 1):
                if self.depth == 8 and planes < 3:
                    if len(data) - 769 >= 128 and data[len(data) - 769] == 0x0C:
                        pal = [tuple(data[len(data) - 768 + 3 * i:len(data) - 765 + 3 * i]) for i in range(256)]
                    else:
                        pal = [(i, i, i) for i in range(256)]
                else:
                    pal = [tuple(h[16 + 3 * i:19 + 3 * i]) for i in range(16)] + [(0, 0, 0)] * 240
                dark = [pixel_shape(*c, 255, n, shape) for c in pal]

                def judge(line, w=self.w):
                    line = bytes(v ^ 0xFF for v in line)
                    if self.depth == 8 and planes >= 3:
                        return [pixel_shape(line[x], line[per + x], line[2 * per + x],
                                            line[3 * per + x] if planes >= 4 else 255, n, shape) for x in range(w)]
                    if self.depth == 8:
                        return [int(dark[line[x]]) for x in range(w)]
                    return [int(dark[sum((line[k * per + x // 8] >> (7 - x % 8) & 1) << k
                                         for k in range(min(planes, 4)))]) for x in range(w)]
                self.own = judge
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
            if comp in (4, 5) or depth == 64:
                raise Refused(10)
            if depth not in (1, 2, 4, 8, 16, 24, 32):
                raise Refused(4)
            rle = (comp == 1 and depth == 8) or (comp == 2 and depth == 4)
            fields = comp in (3, 6) and depth in (16, 32)
            if comp != 0 and not rle and not fields:
                raise Refused(10)
            if hh < 0 and not rle:
                self.top_down, hh = True, -hh
            if w <= 0 or hh <= 0:
                raise Refused(4)
            self.w, self.h, self.depth = w, hh, depth
            self.line = (depth * w + 31) // 32 * 4
            s.seek(14 + size)
            pal = s.read(4)
            self.invert = pal[0] + pal[1] + pal[2] == 0
            self.start = u32(fh, 10)
            if self.top_down or rle or depth == 2 or depth > 8 or lightness:
                self.own = self.bmp_judge(data, size, comp, rle, lightness, n)
        if self.line <= 0:
            raise Refused(4)
        if self.w > 6000 or self.h > 6000:
            raise Refused(6)
        if self.line > 6001 and self.own is None:
            raise Refused(6)
        self.rewind()

    def bmp_judge(self, data, size, comp, rle, lightness, n):
        depth, w = self.depth, self.w
        if depth <= 8:
            entry = 3 if size == 12 else 4
            s = Source(data)
            s.seek(14 + size)
            pal = []
            for _ in range(1 << depth):
                e = s.read(entry)
                pal.append((e[2], e[1], e[0]))
            pal += [(0, 0, 0)] * (256 - len(pal))
            if lightness:
                dark = [lightness_dark(*c, 255, lightness) for c in pal]
            elif depth == 1:
                dark = [int((i == 0) == self.invert) for i in range(256)]
            else:
                dark = [int(i != 0) for i in range(256)]
            dark = [shape_of(d, True, self.shape) for d in dark]
        if rle:
            self.rle_rows = [[dark[v] for v in row] for row in rle_decode(data[self.start:], w, self.h, depth)]
            return None
        if depth in (16, 32):
            if comp in (3, 6):
                m = data[54:70] + bytes(16)
                masks = [u32(m, 4 * i) for i in range(4)]
                if size < 56 and comp != 6:
                    masks[3] = 0
            elif depth == 16:
                masks = [0x7C00, 0x03E0, 0x001F, 0]
            else:
                masks = [0xFF0000, 0xFF00, 0xFF, 0]

        def judge(line):
            if depth <= 8:
                per = 8 // depth
                return [dark[line[x // per] >> (8 - depth * (x % per + 1)) & ((1 << depth) - 1)] for x in range(w)]
            if depth == 24:
                return [pixel_shape(line[3 * x + 2], line[3 * x + 1], line[3 * x], 255, n, self.shape) for x in range(w)]
            b = depth // 8
            out = []
            for x in range(w):
                p = int.from_bytes(line[b * x:b * x + b], "little")
                out.append(pixel_shape(channel(p, masks[0], 0), channel(p, masks[1], 0), channel(p, masks[2], 0),
                                       channel(p, masks[3], 255), n, self.shape))
            return out
        return judge

    def rewind(self):
        self.src.seek(self.start)
        self.carry, self.carry_value = 0, 0
        self.row = 0

    def next_line(self):
        """The next stored line's bytes, inverted where the format says so."""
        n = self.line
        if hasattr(self, "rle_rows"):
            self.row += 1
            return self.rle_rows[self.row - 1] if self.row <= self.h else self.rle_rows[-1][:0] + [0] * self.w
        if self.kind == "bmp":
            b = bytearray(self.src.read(n))
            if self.own:
                return self.own(b)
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
        return self.own(out) if self.own else out

    def dark_row(self, line):
        """0/1 per pixel of the picture's width."""
        w = self.w
        if isinstance(line, list):
            return line
        if self.depth == 1:
            dark = [line[x >> 3] >> (7 - (x & 7)) & 1 for x in range(w)]
        elif self.depth == 4:
            dark = [int(((line[x >> 1] >> 4) if x % 2 == 0 else (line[x >> 1] & 15)) != 0) for x in range(w)]
        else:
            dark = [int(line[x] != 0) for x in range(w)]
        return [shape_of(d, True, self.shape) for d in dark]


def rle_decode(data, w, h, depth):
    """Rows of palette indices, bottom row first; runs are cut at the row's end."""
    rows = [[0] * w for _ in range(h)]
    i, x, y = 0, 0, 0

    def put(v):
        nonlocal x
        if x < w and y < h:
            rows[y][x] = v
        x += 1
    while y < h and i + 1 < len(data):
        count, value = data[i], data[i + 1]
        i += 2
        if count:
            for k in range(count):
                put(value if depth == 8 else (value >> 4 if k % 2 == 0 else value & 15))
        elif value == 0:
            x, y = 0, y + 1
        elif value == 1:
            break
        elif value == 2:
            right, down = (data[i:i + 2] + bytes(2))[:2]
            i += 2
            x += right
            y += down
        else:
            nbytes = value if depth == 8 else (value + 1) // 2
            raw = data[i:i + nbytes] + bytes(nbytes)
            i += nbytes + nbytes % 2
            for k in range(value):
                put(raw[k] if depth == 8 else (raw[k // 2] >> 4 if k % 2 == 0 else raw[k // 2] & 15))
    return rows


def parse_switches(args):
    s = dict(size=0, width=76, height=112, dark=3, light=0, resize=True, paper=list(PAPER), shape="dark")
    for a in args:
        if a in ("--negative", "--opaque"):
            s["shape"] = "light" if a == "--negative" else "opaque"
            continue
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
            elif c in "SDT" and i < len(a):
                d = a[i]
                i += 1
                if ("0" if c == "D" else "1") <= d <= "9":
                    if c == "S":
                        s["size"] = int(d) - 1
                        s["width"], s["height"] = s["paper"][s["size"]]
                    elif c == "D":
                        s["dark"] = int(d)
                    else:
                        s["light"] = int(d)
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

        def p(r, c):  # rows and columns past the picture are light
            if c >= pic.w or r >= pic.h:
                return 0
            return rows[r][c]

        pos = [i * scale for i in range(max(width, height) + 1)]

        def span(i):
            first = math.trunc(pos[i])
            e1 = pos[i] - first
            if e1 != 0:
                e1 = 1 - e1
            last = math.trunc(pos[i + 1])
            e2 = pos[i + 1] - last
            return first, last, e1, e2

        threshold = (scale * scale) / (10 / s["dark"]) if s["dark"] else 0.0
        for y in range(height):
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
        if pic.kind == "bmp" and not pic.top_down:
            for _ in range(max(0, pic.h - ph)):
                pic.next_line()
        for y in range(n):
            row = pic.dark_row(pic.next_line())
            for x in range(min(pic.w, pw)):
                m[y][x] = row[x]
    if pic.kind == "bmp" and not pic.top_down:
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


def bmp_colour_bytes(rng, w, h, depth, top_down=False, rle=False):
    """A BMP of the kinds beyond plain 1, 4 and 8 bits: 2 bits, 16, 24 and 32
    bits (32 with bit fields and alpha, 16 plain), RLE4 and RLE8, top-down."""
    header, comp, masks = 40, 0, b""
    pal = b""
    if depth <= 8:
        pal = b"".join(bytes([rng.getrandbits(8), rng.getrandbits(8), rng.getrandbits(8), 0]) for _ in range(1 << depth))
    rows = bytearray()
    line = (depth * w + 31) // 32 * 4
    if rle:
        comp = 1 if depth == 8 else 2
        for y in range(h):
            x = 0
            while x < w + rng.choice([0, 0, 3]):  # sometimes a run past the row's end
                kind = rng.random()
                if kind < 0.6:
                    rows += bytes([rng.randint(1, 12), rng.getrandbits(8)])
                    x += rows[-2]
                elif kind < 0.85:
                    count = rng.randint(3, 9)
                    raw = bytes(rng.getrandbits(8) for _ in range(count if depth == 8 else (count + 1) // 2))
                    rows += bytes([0, count]) + raw + bytes(len(raw) % 2)
                    x += count
                elif kind < 0.95:
                    rows += bytes([0, 2, rng.randint(0, 3), rng.choice([0, 0, 1])])
                    x += 1
                else:
                    break
            rows += b"\x00\x00"
        rows += b"\x00\x01"
    else:
        if depth == 32:
            header, comp = 124, 3
            masks = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
        for _ in range(h):
            if depth <= 8:
                row = bytearray(rng.getrandbits(8) for _ in range(line))
            else:
                row = bytearray(rng.choice([0, 255, rng.getrandbits(8)]) for _ in range(line))
            rows += row
    info = struct.pack("<iiHHIIiiII", w, -h if top_down else h, 1, depth, comp, len(rows), 2835, 2835, 0, 0)
    info = struct.pack("<I", header) + info + masks + bytes(header - 40 - len(masks))
    offset = 14 + header + len(pal)
    return b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset) + info + pal + rows


class Decoded:
    """A picture's dark rows from a decoding, in the order the program reads them."""

    def __init__(self, pam, kind, s):
        w, h, depth, raster = read_pam(pam)
        n = s["light"] or 5

        def pixel(p):
            if depth <= 2:
                return p[0], p[0], p[0], p[1] if depth == 2 else 255
            return (*p, 255) if depth == 3 else p
        rows = [[pixel_shape(*pixel(raster[depth * (y * w + x):depth * (y * w + x) + depth]), n, s["shape"])
                 for x in range(w)] for y in range(h)]
        self.kind, self.top_down = kind, kind != "bmp"
        # A BMP is reduced beyond 6000 pixels a side only (within them it is
        # read as it is), its blocks counted from the top as any picture's.
        k = 1
        while (kind != "bmp" or w > 6000 or h > 6000) and not fits((w + k - 1) // k, (h + k - 1) // k,
                                                                    s["width"], s["height"]):
            k += 1
        if k > 1:
            rows = reduce_rows(rows, w, h, k)
            w, h = (w + k - 1) // k, (h + k - 1) // k
        if kind == "bmp":
            rows.reverse()
        self.w, self.h, self.rows, self.row = w, h, rows, 0

    def rewind(self):
        self.row = 0

    def next_line(self):
        self.row += 1
        return self.rows[self.row - 1] if self.row <= self.h else [0] * self.w

    def dark_row(self, line):
        return line


def read_pam(data):
    """Width, height, samples a pixel and raster of a PAM, or of a binary PGM or
    PPM, with 8-bit samples."""
    if data[:2] in (b"P5", b"P6"):
        fields, at = [], 2
        while len(fields) < 3:
            while data[at:at + 1].isspace():
                at += 1
            start = at
            while not data[at:at + 1].isspace():
                at += 1
            fields.append(int(data[start:at]))
        assert fields[2] == 255
        return fields[0], fields[1], 1 if data[:2] == b"P5" else 3, data[at + 1:]
    header, _, raster = data.partition(b"ENDHDR\n")
    fields = dict(line.split(b" ", 1) for line in header.split(b"\n")[1:] if b" " in line)
    assert int(fields[b"MAXVAL"]) == 255
    return int(fields[b"WIDTH"]), int(fields[b"HEIGHT"]), int(fields[b"DEPTH"]), raster


def fits(w, h, pw, ph):
    return w <= 6000 and h <= 6000 and (pw == 0 or ph == 0 or max(w / pw, h / ph) <= 80)


def reduce_rows(rows, w, h, k):
    out = []
    for by in range(0, h, k):
        block = rows[by:by + k]
        line = []
        for bx in range(0, w, k):
            dark = sum(sum(r[bx:bx + k]) for r in block)
            line.append(int(2 * dark >= len(block) * len(block[0][bx:bx + k])))
        out.append(line)
    return out


def main(argv):
    if argv[1] == "convert":
        data = open(argv[2], "rb").read()
        kind = argv[2][-3:].lower()
        try:
            switches = parse_switches(argv[4:])
            pic = Picture(data, kind, switches["light"], switches["shape"])
            m, w, h = convert(pic, switches)
        except Refused as r:
            print("refused", r.args[0])
            return 3
        open(argv[3], "wb").write(gra(m, w, h))
        return 0
    if argv[1] == "render-size":
        # The size a vector page of W x H is rendered at: 8 x 8 pixels a dot
        # of the paper or more.
        s = parse_switches(argv[4:])
        w, h = float(argv[2]), float(argv[3])
        per = 8 / max(w / max(s["width"], 1), h / max(s["height"], 1))
        print(min(max(math.ceil(w * per), 1), 6000), min(max(math.ceil(h * per), 1), 6000))
        return 0
    if argv[1] == "decoded":
        switches = parse_switches(argv[5:])
        try:
            m, w, h = convert(Decoded(open(argv[2], "rb").read(), argv[3], switches), switches)
        except Refused as r:
            print("refused", r.args[0])
            return 3
        open(argv[4], "wb").write(gra(m, w, h))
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
    if argv[1] == "random-colour":
        rng = random.Random(int(argv[2]))
        d = argv[3]
        size = lambda: (rng.randint(3, 60), rng.randint(3, 60))
        for depth in (2, 4, 8, 16, 24, 32):
            open(f"{d}/c{depth}.bmp", "wb").write(bmp_colour_bytes(rng, *size(), depth, top_down=rng.random() < 0.5))
        for depth in (4, 8):
            open(f"{d}/rle{depth}.bmp", "wb").write(bmp_colour_bytes(rng, *size(), depth, rle=True))
        open(f"{d}/p16.pcx", "wb").write(pcx_bytes(rng, *size(), 1, 4))
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
