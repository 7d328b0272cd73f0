#!/usr/bin/env bash
# Pictures come out whole and as the user meant: every dot row, the palette
# rules under -t, and the readers' faults that damaged or unusual files show.
# Each picture is made here with Debian's tools and, where it converts,
# compared byte for byte with the plain second implementation's conversion of
# an independent decoding (Pillow); a refusal is checked by its exit code and
# its whole message.
source "$(dirname "$0")/reference_lib.bash" "$1" "$2"
pillow="/usr/bin/python3 $here/../reference/pillow_decode.py"
cd "$work"
say() { echo "FAIL $*"; failures=$((failures + 1)); }
IM=/usr/bin/convert

# The program's dots equal those of Pillow's decoding (turned upright as
# viewers turn it when $decoding says "upright").
decoding=""
matches_decoding() {  # picture kind(picture|bmp) switches...
  local pic=$1 kind=$2
  shift 2
  # shellcheck disable=SC2086
  $pillow "$pic" decoded.pam $decoding
  $ref decoded decoded.pam "$kind" expected.gra "$@" >/dev/null
  matches_expected "$pic" expected.gra "$@" || true
}

# The line that tells what was written.
wrote() {  # what expected-line picture switches...
  local what=$1 line=$2 pic=$3 rc=0
  shift 3
  "$prog" "$pic" out.gra -i "$@" >out.txt 2>err.txt </dev/null || rc=$?
  [ "$rc" -eq 0 ] && grep -qF "$line" out.txt || { say "$what: exit $rc"; cat out.txt err.txt; }
  rm -f out.gra
}

refused() {  # what code message picture switches...
  local what=$1 code=$2 message=$3 pic=$4 rc=0
  shift 4
  "$prog" "$pic" out.gra -i "$@" >out.txt 2>&1 </dev/null || rc=$?
  [ "$rc" -eq "$code" ] || say "$what: exit $rc, want $code"
  grep -qxF "   $message" out.txt || { say "$what: message"; cat out.txt; }
  [ ! -e out.gra ] || { say "$what: an output was written"; rm -f out.gra; }
}

# --- Every dot row is computed: a frame one dot thick keeps its four sides,
# as a PNG and as a BMP (whose rows come bottom row first).
$IM -size 76x112 xc:white +antialias -fill none -stroke black -draw "rectangle 0,0 75,111" frame.png
$IM frame.png -type bilevel BMP3:frame.bmp
$IM -size 100x100 xc:white +antialias -fill none -stroke black -draw "rectangle 0,0 99,99" square.png
wrote "frame PNG" "Wrote out.gra: 76 x 112 dots, 372 raised." frame.png -s1
wrote "frame BMP" "Wrote out.gra: 76 x 112 dots, 372 raised." frame.bmp -s1
# 100 x 100 on 76 x 112: 76 x 76 dots, the last row raised too.
wrote "square frame" "Wrote out.gra: 76 x 112 dots, 300 raised." square.png -s1 -d0
for switches in "-s1" "-s2 -d0" "-w40h30"; do
  # shellcheck disable=SC2086
  matches_decoding frame.png picture $switches
  # shellcheck disable=SC2086
  matches_decoding frame.bmp bmp $switches
  # shellcheck disable=SC2086
  matches_decoding square.png picture $switches
done

# --- -t judges a 1-bit BMP by its two colours: blue (lightness 29) is dark,
# green (150) light; without -t its bit rule raises the green.
$IM -size 20x16 xc:blue +antialias -fill lime -draw "rectangle 5,4 14,11" -depth 8 blue_green.ppm
ppmtobmp -bpp=1 blue_green.ppm > blue_green.bmp 2>/dev/null
wrote "1-bit BMP, -t5" "Wrote out.gra: 20 x 16 dots, 240 raised." blue_green.bmp -w20h16 -r -t5
wrote "1-bit BMP, no -t" "Wrote out.gra: 20 x 16 dots, 80 raised." blue_green.bmp -w20h16 -r
matches_decoding blue_green.bmp bmp -s1 -t5
matches_decoding blue_green.bmp bmp -w20h16 -r -t7

# --- TIFF: damage in any strip stops the run (code 10, nothing written).
# The drawing in strips of 5 (LZW) or 8 rows (Fax4), the third strip's data
# overwritten.
$IM "$fixtures/drawing.pbm" -compress none plain.tif
tiffcp -c lzw -r 5 plain.tif lzw.tif
tiffcp -c g4 -r 8 plain.tif g4.tif
spoil_strip() {  # in out byte
  /usr/bin/python3 - "$@" <<'PY'
import sys
from PIL import Image
tags = Image.open(sys.argv[1]).tag_v2
data = bytearray(open(sys.argv[1], "rb").read())
at, count = tags[273][2], tags[279][2]
data[at:at + count] = bytes([int(sys.argv[3])]) * count
open(sys.argv[2], "wb").write(data)
PY
}
spoil_strip lzw.tif bad_lzw.tif 255
spoil_strip g4.tif bad_g4.tif 0
refused "LZW TIFF damaged in its third strip" 10 'Picture file "bad_lzw.tif" is damaged: Using code not yet in table.' bad_lzw.tif
rc=0; "$prog" bad_g4.tif out.gra -i >out.txt 2>&1 </dev/null || rc=$?
[ "$rc" -eq 10 ] && grep -q '^   Picture file "bad_g4.tif" is damaged: ' out.txt && [ ! -e out.gra ] ||
  { say "Fax4 TIFF damaged in its third strip: exit $rc"; cat out.txt; rm -f out.gra; }
for pic in lzw.tif g4.tif; do matches_decoding $pic picture -s1; done
# Grey samples, black-is-zero and white-is-zero, with and without alpha, and
# colour without alpha: each judged as it is stored.
$IM -size 120x90 gradient:white-black -fill gray40 -draw "circle 60,45 60,10" -depth 8 grey.png
$IM grey.png -colorspace gray -depth 8 grey.tif
$IM grey.png -colorspace gray -depth 8 grey.pgm
pnmtotiff -miniswhite grey.pgm > white_zero.tif 2>/dev/null
$IM grey.png -colorspace gray -depth 8 -alpha set -channel A -fx 'i/w' +channel grey_alpha.tif
$IM grey.png -fill red -draw "rectangle 10,10 40,40" -type TrueColor -depth 8 rgb.tif
for pic in grey.tif white_zero.tif grey_alpha.tif rgb.tif; do
  for switches in "-s1" "-w60h60 -t7"; do
    # shellcheck disable=SC2086
    matches_decoding $pic picture $switches
  done
done
tiffinfo white_zero.tif 2>/dev/null | grep -q min-is-white || say "white-is-zero TIFF not made"

# --- Semi-transparent TIFF pixels are judged by their real colour: grey 180
# at alpha 160 is light (as in a PNG), grey 100 at alpha 200 dark; alpha
# stored unassociated (Pillow) and associated (ImageMagick).
/usr/bin/python3 - <<'PY'
from PIL import Image, ImageDraw
im = Image.new("RGBA", (20, 10), (255, 255, 255, 255))
draw = ImageDraw.Draw(im)
draw.rectangle((0, 0, 9, 9), fill=(180, 180, 180, 160))
draw.rectangle((10, 0, 19, 9), fill=(100, 100, 100, 200))
im.save("alpha.tif")
PY
$IM alpha.tif -type TrueColorAlpha -define tiff:alpha=associated assoc.tif
for pic in alpha.tif assoc.tif; do
  wrote "$pic" "Wrote out.gra: 20 x 10 dots, 100 raised." $pic -w20h10 -r
  matches_decoding $pic picture -s1
done
matches_decoding alpha.tif picture -s2 -t7

# --- A fax scan in one strip (A4 at 1200 dpi, Fax4) is read a line at a time:
# it converts to the dots of the same drawing as a PBM.
python3 "$here/../reference/make_large.py" pbm 9920 14032 600 1200 8000 12002 fax.pbm
pnmtotiff -g4 -rowsperstrip 14032 fax.pbm > fax.tif 2>/dev/null
for switches in "-s1" "-w40h40 -d0"; do
  # shellcheck disable=SC2086
  "$prog" fax.pbm expected.gra -i $switches >/dev/null 2>&1 </dev/null || say "fax PBM $switches: exit $?"
  # shellcheck disable=SC2086
  matches_expected fax.tif expected.gra $switches || true
done

# --- Valid pictures of kinds the program does not read: code 11, named.
$IM -size 8x8 xc:gray -depth 32 -define quantum:format=floating-point float.tif 2>/dev/null || true  # it warns of a tag
$IM -size 8x8 xc:gray -depth 32 u32.tif
$IM -size 8x8 xc:gray -colorspace cmyk -depth 16 cmyk16.tif
# Debian's encoders write 8-bit JPEG only: a whole 12-bit one (extended
# sequential, SOF1), one 8 x 8 block of mid grey whose only codes are a DC
# difference of 0 and the end of the block, each one bit long.
/usr/bin/python3 - <<'PY'
import struct
def segment(marker, body):
    return b"\xff" + bytes([marker]) + struct.pack(">H", len(body) + 2) + body
one_code = bytes([1] + [0] * 15)  # one code of one bit, for symbol 0
jpeg = (b"\xff\xd8" + segment(0xDB, b"\x00" + b"\x01" * 64)
        + segment(0xC1, struct.pack(">BHHB", 12, 8, 8, 1) + b"\x01\x11\x00")
        + segment(0xC4, b"\x00" + one_code + b"\x00") + segment(0xC4, b"\x10" + one_code + b"\x00")
        + segment(0xDA, b"\x01\x01\x00\x00\x3f\x00") + b"\x3f" + b"\xff\xd9")
open("deep.jpg", "wb").write(jpeg)
PY
not_read='is a kind of picture this program does not read:'
refused "float TIFF" 11 "Picture file \"float.tif\" $not_read a TIFF of 32-bit floating-point samples." float.tif
refused "32-bit TIFF" 11 "Picture file \"u32.tif\" $not_read a TIFF of 32-bit samples." u32.tif
refused "16-bit CMYK TIFF" 11 "Picture file \"cmyk16.tif\" $not_read a 16-bit CMYK TIFF." cmyk16.tif
refused "12-bit JPEG" 11 "Picture file \"deep.jpg\" $not_read a JPEG of 12-bit samples (Unsupported JPEG data precision 12)." deep.jpg

# --- PNG chunks far longer than the file (libpng's own crashers) are refused
# at once as damaged, whatever chunk they are.
for kind in tEXt iTXt zTXt pCAL sCAL sPLT; do
  /usr/bin/python3 - "$kind" <<'PY'
import struct, sys, zlib
ihdr = struct.pack(">IIBBBBB", 8, 8, 8, 0, 0, 0, 0)
head = b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IHDR" + ihdr + struct.pack(">I", zlib.crc32(b"IHDR" + ihdr))
open("long_%s.png" % sys.argv[1], "wb").write(head + struct.pack(">I", 0x7FFFFFF0) + sys.argv[1].encode() + b"abcd")
PY
  refused "PNG with a long $kind chunk" 10 "Picture file \"long_$kind.png\" is damaged: Read Error." long_$kind.png
done

# --- JPEGs that libjpeg only warns about convert, with the warning on
# standard error: junk bytes before a marker, an APP14 block of an unknown
# colour transform (and no JFIF block, so that it counts).
$IM "$fixtures/drawing.ppm" -quality 90 colour.jpg
/usr/bin/python3 - <<'PY'
data = open("colour.jpg", "rb").read()
sos = data.index(b"\xff\xda")
open("junk.jpg", "wb").write(data[:sos] + b"\0\0\0" + data[sos:])
assert data[2:4] == b"\xff\xe0"
after_jfif = 4 + (data[4] << 8 | data[5])
open("app14.jpg", "wb").write(data[:2] + b"\xff\xee\x00\x0eAdobe\x00\x64\0\0\0\0\x07" + data[after_jfif:])
PY
warned() {  # picture warning
  local rc=0
  "$prog" "$1" out.gra -i >out.txt 2>err.txt </dev/null || rc=$?
  [ "$rc" -eq 0 ] && grep -qxF "Picture file \"$1\": $2." err.txt || { say "$1: exit $rc"; cat out.txt err.txt; }
  rm -f out.gra
  matches_decoding "$1" picture -s1
}
warned junk.jpg "Corrupt JPEG data: 3 extraneous bytes before marker 0xda"
warned app14.jpg "Unknown Adobe color transform code 7"

# --- Orientation: JPEG (EXIF), PNG (eXIf), WebP (EXIF) and TIFF (its tag; 8-
# bit grey and bilevel read by samples, 16-bit through libtiff's RGBA
# interface) come out as Pillow turns them upright, all eight orientations,
# at the picture's size and fitted to a paper of another shape.
/usr/bin/python3 - <<'PY'
from PIL import Image, ImageDraw
im = Image.new("L", (30, 20), 255)
draw = ImageDraw.Draw(im)
draw.rectangle((0, 0, 29, 3), fill=0)     # a bar along the top
draw.rectangle((0, 0, 3, 19), fill=0)     # down the left side
draw.rectangle((20, 12, 25, 17), fill=0)  # a block low on the right
for n in range(1, 9):
    exif = Image.Exif()
    exif[274] = n
    im.save("o%d.jpg" % n, quality=95, exif=exif.tobytes())
    im.save("o%d.png" % n, exif=exif.tobytes())
    im.save("o%d.webp" % n, lossless=True, exif=exif.tobytes())
    im.save("o%d.tif" % n, tiffinfo={274: n})
    im.convert("1").save("o%d_1.tif" % n, tiffinfo={274: n})
PY
decoding=upright
for n in 1 2 3 4 5 6 7 8; do
  $IM o$n.tif -depth 16 o${n}_16.tif && tiffset -s 274 $n o${n}_16.tif
  for pic in o$n.jpg o$n.png o$n.webp o$n.tif o${n}_1.tif o${n}_16.tif; do
    for switches in "-s1" "-w40h20 -d0" "-w16h30"; do
      # shellcheck disable=SC2086
      matches_decoding $pic picture $switches
    done
  done
done
wrote "JPEG turned a quarter" "Wrote out.gra: 20 x 30 dots, 220 raised." o6.jpg -w20h30 -r
decoding=""

# --- Pages and frames: a file of several gives its first, and says so on
# standard error; an animated WebP's first frame is read (as Pillow shows
# it). Three frames, the first dark in its left quarter.
/usr/bin/python3 - <<'PY'
from PIL import Image, ImageDraw
frames = []
for i in range(3):
    im = Image.new("RGB", (20, 10), "white")
    ImageDraw.Draw(im).rectangle((0, 0, 4 + 5 * i, 9), fill="black")
    frames.append(im)
for name in ("anim.webp", "anim.gif", "pages.tif", "pages.pdf"):
    frames[0].save(name, save_all=True, append_images=frames[1:], lossless=True, duration=100)
PY
first_page() {  # picture note(yes|no)
  local rc=0
  "$prog" "$1" out.gra -i -w20h10 >out.txt 2>err.txt </dev/null || rc=$?
  [ "$rc" -eq 0 ] && grep -qF "Wrote out.gra: 20 x 10 dots, 50 raised." out.txt || { say "$1: exit $rc"; cat out.txt err.txt; }
  if [ "$2" = yes ]; then
    grep -qxF "Picture file \"$1\": page 1 of 3 used." err.txt || { say "$1: no page note"; cat err.txt; }
  else
    ! grep -q "page 1 of" err.txt || { say "$1: a page note"; cat err.txt; }
  fi
  rm -f out.gra
}
for pic in anim.webp anim.gif pages.tif pages.pdf; do first_page $pic yes; done
# --page N: frame N as shown (Pillow stores the GIF's later frames as the
# part that changed, drawn over the ones before), no note; past the end,
# code 12.
for pic in anim.webp anim.gif pages.tif pages.pdf; do
  wrote "$pic page 2" "Wrote out.gra: 20 x 10 dots, 100 raised." $pic -w20h10 --page 2
  ! grep -q "page 1 of" err.txt || { say "$pic --page 2: a page note"; cat err.txt; }
  wrote "$pic page 3" "Wrote out.gra: 20 x 10 dots, 150 raised." $pic -w20h10 --page=3
  refused "$pic page 4" 12 "Picture file \"$pic\" has no page 4: it has 3." $pic --page 4
done
refused "PNG page 2" 12 'Picture file "o1.png" has no page 2: it has one.' o1.png --page 2
refused "page 0" 10 'Option --page needs the number of a page, from 1; "0" is not.' o1.png --page 0
$IM pages.tif[0] one.tif
first_page one.tif no
matches_decoding anim.webp picture -s1

# --- A GIF whose LZW codes start wider than 8 bits (minimum code size 9, as
# Pillow reads it) is a kind not read (code 11); cut short just before that
# size it is damaged.
/usr/bin/python3 - <<'PY'
import struct
# An 8 x 8 GIF whose LZW codes start at 10 bits (minimum code size 9): every
# pixel a literal code, a black square on white; the palette of 256 colours.
w = h = 8
pixels = [0 if 2 <= x < 6 and 2 <= y < 6 else 1 for y in range(h) for x in range(w)]
palette = bytes([0, 0, 0, 255, 255, 255]) + bytes(3 * 254)
codes, acc, n, data = [512] + pixels + [513], 0, 0, bytearray()
for c in codes:
    acc |= c << n
    n += 10
    while n >= 8:
        data.append(acc & 0xFF); acc >>= 8; n -= 8
if n: data.append(acc)
out = b"GIF89a" + struct.pack("<HHBBB", w, h, 0xF7, 0, 0) + palette
out += b"," + struct.pack("<HHHHB", 0, 0, w, h, 0) + bytes([9])
out += bytes([len(data)]) + bytes(data) + b"\0;"
open("wide.gif", "wb").write(out)
open("cut_wide.gif", "wb").write(out[:out.index(b",") + 10])
PY
refused "GIF of minimum code size 9" 11 "Picture file \"wide.gif\" $not_read a GIF of LZW minimum code size 9." wide.gif
refused "GIF cut before its code size" 10 'Picture file "cut_wide.gif" is damaged: it cannot be read.' cut_wide.gif

# --- An SVG without width, height or viewBox is its drawing's extent: as
# rsvg-convert renders one drawn from the origin, and one drawn away from it
# fills the page all the same (the right half of its 40 x 20 drawing dark).
cat > origin.svg <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg"><rect width="40" height="20"/><rect width="20" height="20" fill="white"/>
<circle cx="30" cy="10" r="5" fill="white"/></svg>
SVG
sed 's/<rect /<rect x="10" y="10" /g; s/cx="30" cy="10"/cx="40" cy="20"/' \
  origin.svg > away.svg
for switches in "-w20h10" "-w40h20 -d0" "-s1"; do
  # shellcheck disable=SC2086
  read -r w h < <($ref render-size 40 20 $switches)
  rsvg-convert -w "$w" -h "$h" -o render.png origin.svg
  $pillow render.png decoded.pam
  # shellcheck disable=SC2086
  $ref decoded decoded.pam picture expected.gra $switches >/dev/null
  # shellcheck disable=SC2086
  matches_expected origin.svg expected.gra $switches || true
  # shellcheck disable=SC2086
  matches_expected away.svg expected.gra $switches || true
done

[ "$failures" -eq 0 ]
