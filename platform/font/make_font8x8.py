#!/usr/bin/env python3
"""Writes platform/font8x8.cpp: the built-in 8 x 8 font in code page 437 order.

The glyphs come from Debian's console-setup-linux 8-line VGA console fonts
(public domain; see SOURCE.md), looked up through their Unicode maps; the
first font that has a code point wins. Glyphs none of them has are drawn
below (DRAWN). Run: python3 platform/font/make_font8x8.py > platform/font8x8.cpp
"""
import gzip
import struct
import sys

FONT_DIR = "/usr/share/consolefonts"
FONTS = ["Uni2-VGA8", "Uni1-VGA8", "Lat15-VGA8", "Lat2-VGA8", "Lat38-VGA8", "Lat7-VGA8",
         "Greek-VGA8", "CyrSlav-VGA8", "CyrKoi-VGA8", "FullCyrSlav-VGA8", "FullGreek-VGA8",
         "Hebrew-VGA8", "Arabic-VGA8"]

# Code page 437 below 20h and at 7Fh: the graphic characters of the PC.
LOW = [0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB,
       0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C,
       0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194,
       0x25B2, 0x25BC]
# Look-alikes some fonts carry instead.
ALTERNATIVES = {0x25BA: [0x25B6], 0x25C4: [0x25C0], 0x2302: [], 0x00A0: [0x0020]}

# Glyphs drawn by hand: those no font has, and those every font has only as
# a look-alike (its Unicode map lends the glyph of another character).
# One string of 8 characters per row ('#' = pixel).
DRAWN = {
    0x00: ["........"] * 8,
    0x10: ["#.......",  # solid triangle right
           "###.....",
           "#####...",
           "#######.",
           "#####...",
           "###.....",
           "#.......",
           "........"],
    0x11: [".......#",  # solid triangle left
           ".....###",
           "...#####",
           ".#######",
           "...#####",
           ".....###",
           ".......#",
           "........"],
    0x1E: ["...#....",  # solid triangle up
           "...#....",
           "..###...",
           "..###...",
           ".#####..",
           ".#####..",
           "#######.",
           "........"],
    0x1F: ["#######.",  # solid triangle down
           ".#####..",
           ".#####..",
           "..###...",
           "..###...",
           "...#....",
           "...#....",
           "........"],
    0xE0: ["........",  # alpha
           "........",
           ".###.##.",
           "##.###..",
           "##..#...",
           "##.###..",
           ".###.##.",
           "........"],
    0xE2: ["#######.",  # capital gamma
           "##...##.",
           "##......",
           "##......",
           "##......",
           "##......",
           "##......",
           "........"],
    0xE3: ["........",  # pi
           "#######.",
           ".##.##..",
           ".##.##..",
           ".##.##..",
           ".##.##..",
           ".##.##..",
           "........"],
    0xE4: ["#######.",  # capital sigma
           "##...##.",
           ".##.....",
           "..##....",
           ".##.....",
           "##...##.",
           "#######.",
           "........"],
    0xE5: ["........",  # sigma
           "........",
           ".######.",
           "##.##...",
           "##.##...",
           "##.##...",
           ".###....",
           "........"],
    0xE7: ["........",  # tau
           ".###.##.",
           "##.###..",
           "...##...",
           "...##...",
           "...##...",
           "...##...",
           "........"],
    0xE8: ["######..",  # capital phi
           "..##....",
           ".####...",
           "##..##..",
           "##..##..",
           ".####...",
           "..##....",
           "######.."],
    0xE9: ["..###...",  # capital theta
           ".##.##..",
           "##...##.",
           "#######.",
           "##...##.",
           ".##.##..",
           "..###...",
           "........"],
    0xEA: ["..###...",  # capital omega
           ".##.##..",
           "##...##.",
           "##...##.",
           ".##.##..",
           ".##.##..",
           "###.###.",
           "........"],
    0xEB: ["..###...",  # delta
           ".##.....",
           "..##....",
           ".#####..",
           "##..##..",
           "##..##..",
           ".####...",
           "........"],
    0xED: ["......##",  # phi
           ".....##.",
           ".######.",
           "##.##.##",
           "##.##.##",
           ".######.",
           ".##.....",
           "##......"],
    0xEE: ["..####..",  # epsilon
           ".##.....",
           "##......",
           "######..",
           "##......",
           ".##.....",
           "..####..",
           "........"],
    0x9E: ["###.....",  # peseta sign
           "#..#....",
           "#..#.#..",
           "###.###.",
           "#....#..",
           "#....#.#",
           "#.....#.",
           "........"],
    0xA9: ["........",  # reversed not sign
           "........",
           "######..",
           "#.......",
           "#.......",
           "........",
           "........",
           "........"],
    0xEC: ["........",  # infinity
           "........",
           ".##.##..",
           "#..#..#.",
           "#..#..#.",
           ".##.##..",
           "........",
           "........"],
    0xEF: ["........",  # intersection
           ".####...",
           "##..##..",
           "##..##..",
           "##..##..",
           "##..##..",
           "##..##..",
           "........"],
    0xF0: ["........",  # identical to
           "######..",
           "........",
           "######..",
           "........",
           "######..",
           "........",
           "........"],
}


def read_psf(path):
    data = gzip.open(path).read()
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        table = {}
        if mode & 2:
            pos, glyph = 4 + count * height, 0
            while glyph < count and pos + 1 < len(data):
                (value,) = struct.unpack_from("<H", data, pos)
                pos += 2
                if value == 0xFFFF:
                    glyph += 1
                elif value == 0xFFFE:  # sequences follow: skip to the glyph's end
                    while struct.unpack_from("<H", data, pos)[0] != 0xFFFF:
                        pos += 2
                else:
                    table.setdefault(value, glyphs[glyph])
        return height, table
    magic, _, header, flags, count, size, height, width = struct.unpack_from("<8I", data)
    if magic != 0x864AB572:
        raise ValueError(path)
    glyphs = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
    table = {}
    if flags & 1:
        pos, glyph = header + count * size, 0
        while glyph < count and pos < len(data):
            byte = data[pos]
            if byte == 0xFF:
                glyph += 1
                pos += 1
            elif byte == 0xFE:
                while data[pos] != 0xFF:
                    pos += 1
            else:
                length = 1 if byte < 0x80 else 2 if byte < 0xE0 else 3 if byte < 0xF0 else 4
                table.setdefault(ord(data[pos:pos + length].decode("utf-8")), glyphs[glyph])
                pos += length
    return height, table


def code_point(code):
    if code < 0x20:
        return LOW[code]
    if code == 0x7F:
        return 0x2302
    return ord(bytes([code]).decode("cp437"))


WANTED = None


def borrowed(table, cp):
    """Whether the font shows cp with the glyph of another character of the code page."""
    glyph = table[cp]
    if not any(glyph):
        return False
    return any(other != cp and table.get(other) == glyph for other in WANTED)


def main():
    global WANTED
    WANTED = [code_point(code) for code in range(256)]
    fonts = []
    for name in FONTS:
        height, table = read_psf(f"{FONT_DIR}/{name}.psf.gz")
        if height == 8:
            fonts.append((name, table))
    rows, origin = [], []
    for code in range(256):
        if code in DRAWN:
            bits = bytes(int(r.replace("#", "1").replace(".", "0"), 2) for r in DRAWN[code])
            rows.append(bits)
            origin.append("drawn")
            continue
        wanted = code_point(code)
        found = None
        for cp in [wanted] + ALTERNATIVES.get(wanted, []):
            # A font's Unicode map may lend one glyph to a look-alike (a single
            # line box for a double one); take a glyph of its own when any font has it.
            # Among the rest, the glyph most fonts agree on.
            candidates = [(table[cp], f"{name} U+{cp:04X}", borrowed(table, cp))
                          for name, table in fonts if cp in table]
            votes = {}
            for glyph, _, lent in candidates:
                if not lent:
                    votes[glyph] = votes.get(glyph, 0) + 1
            candidates.sort(key=lambda c: (c[2], -votes.get(c[0], 0)))
            if candidates:
                found = candidates[0][:2]
                break
        if not found:
            sys.exit(f"no glyph for code {code:#04x} (U+{wanted:04X}); draw it in DRAWN")
        rows.append(found[0])
        origin.append(found[1])
    out = ["// Generated by platform/font/make_font8x8.py from Debian's console-setup-linux",
           "// 8-line VGA console fonts (public domain); do not edit by hand.",
           '#include "platform/font8x8.h"', "",
           "// One byte per row from the top, bit 7 the leftmost pixel.",
           "const std::array<std::array<std::uint8_t, 8>, 256> Font8x8{{"]
    for code, (bits, where) in enumerate(zip(rows, origin)):
        values = ", ".join(f"0x{b:02X}" for b in bits)
        out.append(f"    {{{{{values}}}}},  // {code:02X} {where}")
    out.append("}};")
    print("\n".join(out))


main()
