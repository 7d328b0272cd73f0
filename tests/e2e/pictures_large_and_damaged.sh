#!/usr/bin/env bash
# Pictures beyond the strip's limits are reduced as they are read: a
# 30000 x 30000 PNG, a 600 dpi A4 scan (4960 x 7016) and a 48-megapixel JPEG
# give the dots of the same drawing at the reduced size. Damaged pictures, names that lie about
# the format, and pictures whose decoding would need too much memory stop
# with one whole message, and nothing is written.
set -euo pipefail
prog=$1
fixtures=$2
here=$(cd "$(dirname "$0")" && pwd)
large="python3 $here/../reference/make_large.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail=0
say() { echo "FAIL $*"; fail=1; }

same_dots() {  # what big small switches...
  local what=$1 big=$2 small=$3
  shift 3
  "$prog" "$big" big.gra -i "$@" >/dev/null 2>&1 </dev/null || say "$what: $big exit $?"
  "$prog" "$small" small.gra -i "$@" >/dev/null 2>&1 </dev/null || say "$what: $small exit $?"
  cmp -s big.gra small.gra || say "$what: the dots differ"
  grep -q O big.gra || say "$what: no dots at all"
}

# Blocks of 5 x 5 on -s1: the rectangle's edges fall inside blocks, which
# are dark when at least half of their pixels are (3 of 5 columns or rows
# across an edge, not 2).
$large png 30000 30000 5002 5003 15002 20003 huge.png
$large pbm 6000 6000 1000 1001 3000 4001 huge_reduced.pbm
same_dots "30000 x 30000 PNG" huge.png huge_reduced.pbm -s1
# The scan fits -s1 whole (65 pixels a dot); on 40 x 40 dots it is reduced
# by 3 (7016 / 3 rows, 58 pixels a dot).
$large png 4960 7016 300 600 4000 6001 scan.png
$large pbm 4960 7016 300 600 4000 6001 scan.pbm
same_dots "scan whole" scan.png scan.pbm -s1
$large pbm 1654 2339 100 200 1334 2001 scan_reduced.pbm
same_dots "scan reduced" scan.png scan_reduced.pbm -w40h40

# A 48-megapixel photo is reduced by 2 on -s1: libjpeg decodes it at half
# size itself, as Pillow's draft mode asks libjpeg to.
/usr/bin/convert -size 8000x6000 pattern:checkerboard -fill black -draw "circle 4000,3000 4000,500" \
  -fill gray60 -draw "rectangle 100,100 3000,2000" -quality 92 photo.jpg
/usr/bin/python3 - <<'PY'
from PIL import Image
im = Image.open("photo.jpg")
im.draft("L", (4000, 3000))
assert im.size == (4000, 3000)
im.convert("L").save("photo_half.pgm")
PY
same_dots "48-megapixel JPEG" photo.jpg photo_half.pgm -s1

refused() {  # what code message picture
  local rc=0
  "$prog" "$4" out.gra -i >out.txt 2>&1 </dev/null || rc=$?
  [ "$rc" -eq "$2" ] || say "$1: exit $rc, want $2"
  grep -qxF "   $3" out.txt || { say "$1: message"; cat out.txt; }
  [ ! -e out.gra ] || say "$1: an output was written"
}
head -c 300 "$fixtures/png_rgb.png" > cut.png
refused "truncated PNG" 10 'Picture file "cut.png" is damaged: Read Error.' cut.png
head -c 400 "$fixtures/jpeg_baseline.jpg" > cut.jpg
refused "truncated JPEG (a warning of the library)" 10 'Picture file "cut.jpg" is damaged: Premature end of JPEG file.' cut.jpg
cp "$fixtures/jpeg_baseline.jpg" photo.png
refused "a JPEG named .png" 10 'Picture file "photo.png" is not a PNG picture, as its name says.' photo.png
# An interlaced PNG is held whole at one bit a pixel: 60000 x 60000 needs 430 MiB.
python3 - <<'PY'
import struct, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
open("wide.png", "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 60000, 60000, 8, 0, 0, 0, 1)) + chunk(b"IDAT", zlib.compress(b"")) + chunk(b"IEND", b""))
PY
refused "PNG beyond the memory limit" 6 'Picture file "wide.png" would need 430 MiB to decode, more than 256 MiB. Image is too big' wide.png
printf 'P6\n100000000 2\n255\n' > wide.ppm
refused "PPM beyond the memory limit" 6 'Picture file "wide.ppm" would need 573 MiB to decode, more than 256 MiB. Image is too big' wide.ppm
# A lossless WebP's decoder holds every pixel's colour itself, beside the
# rows it writes out: 6000 x 6000 with alpha needs more than 256 MiB in all
# and is refused from its header (the pixel data that follows is never read).
python3 - <<'PY'
import struct
w, h = 6000, 6000
bits = (w - 1) | (h - 1) << 14 | 1 << 28
vp8l = b"\x2f" + struct.pack("<I", bits) + bytes(32)
chunk = b"VP8L" + struct.pack("<I", len(vp8l)) + vp8l
open("alpha.webp", "wb").write(b"RIFF" + struct.pack("<I", 4 + len(chunk)) + b"WEBP" + chunk)
PY
rc=0; "$prog" alpha.webp out.gra -i >out.txt 2>&1 </dev/null || rc=$?
need=$(sed -n 's/^   Picture file "alpha.webp" would need \([0-9]*\) MiB to decode, more than 256 MiB\. Image is too big$/\1/p' out.txt)
[ "$rc" -eq 6 ] && [ -n "$need" ] && [ "$need" -gt 256 ] && [ ! -e out.gra ] ||
  { say "lossless WebP beyond the memory limit: exit $rc"; cat out.txt; }
printf 'P5\n10 10\n255\n0123456789' > short.pgm
refused "PGM ending early" 10 'Picture file "short.pgm" is damaged: the file ends before its last row.' short.pgm
# A three-plane PCX whose header declares 3000 pixels a line but whose planes
# hold 2 bytes each, judged by its colours: the pixels no byte holds are light
# (they were read from past the end of the line).
python3 - <<'PY'
import struct
h = bytearray(128)
h[0:4] = bytes([10, 5, 1, 8])
struct.pack_into("<HHHH", h, 4, 0, 0, 2999, 39)
h[65] = 3
struct.pack_into("<HH", h, 66, 2, 1)
open("narrow.pcx", "wb").write(bytes(h) + bytes([0x30] * 6 * 40))
PY
rc=0; "$prog" narrow.pcx out.gra -i -t5 >out.txt 2>/dev/null </dev/null || rc=$?
[ "$rc" -eq 0 ] && grep -q 'Wrote out.gra: 76 x 112 dots, 0 raised\.$' out.txt ||
  { say "PCX with planes narrower than its lines: exit $rc"; cat out.txt; }
# A library's reason with a line break in it still gives one line.
printf '<svg xmlns="http://www.w3.org/2000/svg">\n<text>\377\377\377\r</text></svg>\n' > bad.svg
rc=0; "$prog" bad.svg out.gra -i >out.txt 2>/dev/null </dev/null || rc=$?
[ "$rc" -eq 10 ] && [ "$(grep -c . out.txt)" -eq 3 ] && grep -q '^   Picture file "bad.svg" is damaged: .*UTF-8' out.txt ||
  { say "SVG of bad UTF-8: exit $rc"; cat out.txt; }
[ "$fail" -eq 0 ]
