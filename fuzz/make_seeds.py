#!/usr/bin/env python3
"""Writes the hand-made seed inputs of the fuzz targets into fuzz/seeds/.

Each batch seed starts with the three switch bytes the whole-path targets
read (see batch_fuzz.cpp), followed by a small picture; the .gra seeds start
with the paper byte. Run: python3 fuzz/make_seeds.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(HERE, "seeds", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def pcx(width, height, bits, planes, lines):
    """A PCX with a run-length coded body: lines is a list of byte strings."""
    bpl = len(lines[0]) // planes
    header = bytearray(128)
    header[0:4] = bytes([0x0A, 5, 1, bits])
    struct.pack_into("<hhhh", header, 4, 0, 0, width - 1, height - 1)
    header[65] = planes
    struct.pack_into("<H", header, 66, bpl)
    body = bytearray()
    for line in lines:
        i = 0
        while i < len(line):
            run = 1
            while i + run < len(line) and line[i + run] == line[i] and run < 63:
                run += 1
            if run > 1 or line[i] >= 0xC0:
                body += bytes([0xC0 | run, line[i]])
            else:
                body.append(line[i])
            i += run
    return bytes(header) + bytes(body)


def bmp(width, height, bits, rows, header_size=40, palette=None, compression=0):
    """A BMP; rows are stored bottom row first, each padded to 4 bytes."""
    stride = (bits * width + 31) // 32 * 4
    if palette is None:
        palette = [(0, 0, 0, 0), (255, 255, 255, 0)] if bits == 1 else [(255, 255, 255, 0)] + [(0, 0, 0, 0)] * 15
    pal = b"".join(bytes(p) for p in palette)
    if header_size == 12:
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", header_size, width, height, 1, bits, compression,
                           stride * height, 2835, 2835, 0, 0)
        info += bytes(header_size - len(info))
    offset = 14 + len(info) + len(pal)
    data = b"".join(r.ljust(stride, b"\0") for r in rows)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info + pal + data


def main():
    defaults = bytes([0, 0, 0])
    direct = bytes([1, 0, 0])
    dark_s2 = bytes([0x50, 2, 0])
    custom = bytes([0x11, 10 + 20, 15])  # -r -d1 -w20 -h31
    # -r with --negative, and with --opaque (byte 0, bits 2-3).
    shapes = [("negative", bytes([0x05, 0, 0])), ("opaque", bytes([0x09, 0, 0]))]

    ring = [bytes([0xFF, 0x0F]), bytes([0xF0, 0xFF]), bytes([0x00, 0x00]), bytes([0x81, 0x7E])] * 4
    for name, prefix in [("default", defaults), ("direct", direct), ("s2d5", dark_s2), ("custom", custom)] + shapes:
        put("batch_pcx", f"mono_{name}.pcx", prefix + pcx(16, 16, 1, 1, ring))
    put("batch_pcx", "gray8.pcx", direct + pcx(8, 4, 8, 1, [bytes(range(i * 8, i * 8 + 8)) for i in range(4)]))
    put("batch_pcx", "planes3.pcx", defaults + pcx(16, 4, 1, 3, [bytes([0xAA, 0x55] * 3)] * 4))
    # A run that crosses the end of a line.
    put("batch_pcx", "longrun.pcx", direct + pcx(8, 3, 8, 1, [b"\x10" * 8] * 3)[:128] + bytes([0xCC, 0x10, 0x05]))

    mono_rows = [bytes([0xF0, 0x0F]), bytes([0x0F, 0xF0])] * 8
    for name, prefix in [("default", defaults), ("direct", direct), ("custom", custom)] + shapes:
        put("batch_bmp", f"mono_{name}.bmp", prefix + bmp(16, 16, 1, mono_rows))
    put("batch_bmp", "mono_v5.bmp", direct + bmp(16, 16, 1, mono_rows, header_size=124,
                                                 palette=[(255, 255, 255, 0), (0, 0, 0, 0)]))
    put("batch_bmp", "mono_core.bmp", direct + bmp(16, 16, 1, mono_rows, header_size=12))
    put("batch_bmp", "four.bmp", direct + bmp(8, 4, 4, [bytes([0x01, 0x23, 0x45, 0x67])] * 4))
    put("batch_bmp", "eight.bmp", dark_s2 + bmp(6, 5, 8, [bytes([0, 1, 2, 0, 3, 4])] * 5))
    put("batch_bmp", "tall.bmp", direct + bmp(4, 130, 8, [bytes([i % 2, 1, 0, 1]) for i in range(130)]))
    put("batch_bmp", "rle.bmp", defaults + bmp(8, 2, 8, [bytes(8)] * 2, compression=1))
    put("batch_bmp", "true.bmp", defaults + bmp(2, 2, 24, [bytes(6)] * 2))

    table = b"".join(b"%d\r\n" % (k % 64) for k in range(256))
    put("letter_table", "full.zaz", table)
    put("letter_table", "odd.zaz", b"6 3\r\n\r\n999\r\n1\n2\n3\r\x00x12")

    put("command_line", "plain", b"\0pic.bmp\0-s2\0-i")
    put("command_line", "usage", b"yn\0-?\0a.pcx\0b.gra\0c.gra\0-w160h200\0/s3\0_d9\0-?")
    put("command_line", "paths", b"\0/pics/a\0../x.y/pic\0\\pics\\a.pcx\0-sg-d12\0-h99999999")
    put("command_line", "standard_streams", b"\0-d\0-\0-\0-i\0-s\0-")

    frame = b"\x1b\x35\x00\x1b\x07"
    close = b"\x1b\x06\x1a"
    lines = b"".join(bytes([0x41 + (x + y) % 15 if (x * y) % 3 else 0x20 for x in range(76)]) + b"\r\n"
                     for y in range(28))
    put("graphic_file", "a4.gra", b"\0" + frame + lines + close)
    put("graphic_file", "odd.gra", b"\x09\x05\x07\x00" + frame + b"AB@C\rX O\r\n\n\nOOOOOOOO\r\n" + close)


if __name__ == "__main__":
    main()
