#!/usr/bin/env bash
# PCX and BMP pictures beyond 6000 pixels a side or 6001 bytes a line are
# reduced as they are read, as a PNG of the same pixels is. Drawings of
# 6400 x 303 and 300 x 8999 pixels (heights that leave a last block of fewer
# rows), and one of 2100 x 300 in three planes (lines of 6300 bytes), are
# written by Pillow as PNG, 1-bit and 8-bit BMP, 1-bit, 8-bit and RGB PCX,
# and by a few lines here as RLE8 and top-down BMP, each file checked
# against the drawing by Pillow's decoding. Each is converted and compared
# dot for dot with the program's conversion of the PNG; BMPs stored bottom
# row first, whose dot rows are laid from the bottom, with the plain second
# implementation where the two layouts differ. A reduced picture cut short
# is damaged; beyond 1048576 pixels a side it is too big.
source "$(dirname "$0")/reference_lib.bash" "$1" "$2"
pillow="/usr/bin/python3 $here/../reference/pillow_decode.py"
cd "$work"
say() { echo "FAIL $*"; failures=$((failures + 1)); }

/usr/bin/python3 - <<'PY'
import random, struct
from PIL import Image, ImageDraw


def drawing(w, h, seed):
    """Shapes at odd places, one-pixel lines and noise: blocks of every count."""
    rng = random.Random(seed)
    im = Image.new("1", (w, h), 1)
    d = ImageDraw.Draw(im)
    for _ in range(80):
        x, y = rng.randrange(w), rng.randrange(h)
        box = (x, y, x + rng.randrange(2, max(3, w // 5)), y + rng.randrange(2, max(3, h // 5)))
        kind = rng.randrange(3)
        if kind == 0:
            d.rectangle(box, fill=0)
        elif kind == 1:
            d.ellipse(box, outline=0, width=rng.randrange(1, 4))
        else:
            d.line(box, fill=0, width=1)
    for _ in range(w * h // 40):
        d.point((rng.randrange(w), rng.randrange(h)), fill=0)
    return im


def bmp8(name, w, h, indices, top_down=False, rle=False):
    """An 8-bit BMP, index 0 white and 1 black; plain or RLE8 rows."""
    rows = [indices[y * w:(y + 1) * w] for y in range(h)]
    if not top_down:
        rows.reverse()
    if rle:
        data = bytearray()
        for row in rows:
            x = 0
            while x < w:
                n = 1
                while x + n < w and n < 255 and row[x + n] == row[x]:
                    n += 1
                data += bytes((n, row[x]))
                x += n
            data += b"\0\0"
        data[-2:] = b"\0\1"  # the last row's end is the picture's
    else:
        pad = (4 - w % 4) % 4
        data = b"".join(bytes(r) + bytes(pad) for r in rows)
    palette = b"\xff\xff\xff\0" + bytes(4 * 255)
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, w, -h if top_down else h, 1, 8, 1 if rle else 0, len(data),
                       2835, 2835, 256, 0)
    with open(name, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info + palette + data)


def write_all(name, im, formats):
    w, h = im.size
    grey = im.convert("L")
    indices = grey.point(lambda v: 0 if v else 1).tobytes()
    im.save(name + ".png")
    files = []
    if "1bit" in formats:
        im.save(name + "-1bit.bmp")
        im.save(name + "-1bit.pcx")
        files += [name + "-1bit.bmp", name + "-1bit.pcx"]
    if "8bit" in formats:
        p = Image.frombytes("P", (w, h), indices)
        p.putpalette([255, 255, 255, 0, 0, 0] + [0] * 762)
        p.save(name + "-8bit.bmp")
        grey.save(name + "-8bit.pcx")
        bmp8(name + "-rle8.bmp", w, h, indices, rle=True)
        bmp8(name + "-topdown.bmp", w, h, indices, top_down=True)
        files += [name + "-8bit.bmp", name + "-8bit.pcx", name + "-rle8.bmp", name + "-topdown.bmp"]
    if "rgb" in formats:
        im.convert("RGB").save(name + "-rgb.pcx")
        files.append(name + "-rgb.pcx")
    for f in files:
        assert Image.open(f).convert("L").tobytes() == grey.tobytes(), f


write_all("wide", drawing(6400, 303, 1), ("1bit", "8bit", "rgb"))
write_all("tall", drawing(300, 8999, 2), ("1bit", "8bit"))
write_all("lines", drawing(2100, 300, 3), ("rgb",))
# A picture whose RLE8 data ends it at once: every pixel index 0, light.
bmp8("blank-rle8.bmp", 6400, 303, bytes(6400 * 303), rle=True)
with open("blank-rle8.bmp", "r+b") as f:
    f.seek(1078)
    f.write(b"\0\1")
    f.truncate()


def claim_rle8(name, data, first=b"\xff\xff\xff\0"):
    """An RLE8 BMP of a few bytes claiming 1048576 x 1048576 pixels."""
    palette = first + b"\0\0\0\0" + bytes(4 * 254)
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, 1 << 20, 1 << 20, 1, 8, 1, len(data), 0, 0, 256, 0)
    with open(name, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info + palette + data)


# Every row index 0: the picture ends at once, after a few ends of lines,
# or after deltas that jump 255 rows down each (a few dark pixels between).
claim_rle8("claim-ended.bmp", b"\0\1")
claim_rle8("claim-lines.bmp", b"\0\0" * 300 + b"\0\1")
claim_rle8("claim-deltas.bmp", b"\x05\x01\0\2\x40\xff" * 150 + b"\0\1")
claim_rle8("claim-dark.bmp", b"\0\1", first=b"\0\0\0\0")  # index 0 black, judged by -t5
PY

# Paper on which the dot rows laid from the bottom meet those laid from the
# top: the reduced height a whole number of dots of a whole number of pixels.
exact_wide="-w100h2"  # 3200 x 152 pixels: dots of 76
exact_tall="-w4h60"   # 150 x 4500: dots of 75
general=("-s1" "-w20h20 -d0" "-s5 -t5 -d5")

# The program's dots of a picture under some switches: out.gra
dots_of() {  # picture out.gra switches...
  local pic=$1 out=$2 rc=0
  shift 2
  "$prog" "$pic" "$out" -i "$@" >"$work/out.txt" 2>&1 </dev/null || rc=$?
  [ "$rc" -eq 0 ] || { say "$pic $*: exit $rc"; cat "$work/out.txt"; }
}

same_as_png() {  # picture png switches...
  local pic=$1 png=$2
  shift 2
  dots_of "$png" png.gra "$@"
  dots_of "$pic" got.gra "$@"
  cmp -s png.gra got.gra || say "$pic $*: not the PNG's dots"
  rm -f png.gra got.gra
}

for shape in wide tall lines; do
  exact=exact_$shape
  sets=("${general[@]}" "-s9 -r" "${!exact:--s2}")
  for pic in "$shape"-*.bmp "$shape"-*.pcx; do
    [ -e "$pic" ] || continue
    bottom_up=0
    case $pic in *-1bit.bmp | *-8bit.bmp | *-rle8.bmp) bottom_up=1 ;; esac
    for switches in "${sets[@]}"; do
      # shellcheck disable=SC2086
      if [ "$bottom_up" -eq 0 ] || [ "$switches" = "-s9 -r" ] || [ "$switches" = "${!exact:-}" ]; then
        same_as_png "$pic" "$shape.png" $switches
      fi
    done
  done
done

# Where the layouts differ, bottom-up rows against the second
# implementation's conversion of Pillow's decoding of the same pixels.
for shape in wide tall; do
  $pillow "$shape.png" "$shape.pam"
  for switches in "-s1" "-w20h20 -d0"; do
    # shellcheck disable=SC2086
    $ref decoded "$shape.pam" bmp expected.gra $switches >/dev/null
    for pic in "$shape"-1bit.bmp "$shape"-8bit.bmp "$shape"-rle8.bmp; do
      # shellcheck disable=SC2086
      matches_expected "$pic" expected.gra $switches || true
    done
  done
done

dots_of blank-rle8.bmp blank.gra -s1
grep -q 'Wrote blank.gra: 76 x 112 dots, 0 raised\.$' out.txt || { say "RLE8 ended at once"; cat out.txt; }

# Rows of index 0 past the data are judged as such, all light or all dark.
for claim in "claim-ended.bmp -s1" "claim-lines.bmp -s1" "claim-deltas.bmp -s1" \
  "claim-deltas.bmp -s1 --textures --colours 7" "claim-dark.bmp -s1 -t5"; do
  read -r pic switches <<<"$claim"
  want="0 raised"
  case $switches in *-t5*) want="5776 raised" ;; esac
  # shellcheck disable=SC2086  # the switches' words
  dots_of "$pic" claim.gra $switches
  grep -qE "Wrote claim.gra: 76 x 112 dots, $want\.$" out.txt || { say "$claim"; cat out.txt; }
done

refused() {  # what code message picture
  local rc=0
  "$prog" "$4" out.gra -i >out.txt 2>err.txt </dev/null || rc=$?
  [ "$rc" -eq "$2" ] || say "$1: exit $rc, want $2"
  grep -qxE "   $3" out.txt || { say "$1: message"; cat out.txt; }
  [ ! -e out.gra ] || say "$1: an output was written"
}
head -c 100062 wide-1bit.bmp >cut.bmp  # 125 rows of 800 bytes
refused "BMP cut short" 10 'Picture file "cut\.bmp" is damaged: it ends after 125 of its 303 rows\.' cut.bmp
head -c "$(($(stat -c %s tall-8bit.pcx) / 2))" tall-8bit.pcx >cut.pcx
refused "PCX cut short" 10 'Picture file "cut\.pcx" is damaged: it ends after [0-9]+ of its 8999 rows\.' cut.pcx
head -c 30000 wide-rle8.bmp >cut-rle8.bmp
refused "RLE8 cut short" 10 'Picture file "cut-rle8\.bmp" is damaged: it ends after [0-9]+ of its 303 rows\.' cut-rle8.bmp
/usr/bin/python3 -c '
import struct, sys
info = struct.pack("<IiiHHIIiiII", 40, 1048577, 1, 1, 1, 0, 0, 0, 0, 0, 0)
sys.stdout.buffer.write(b"BM" + struct.pack("<IHHI", 62, 0, 0, 62) + info + bytes(8))' >huge.bmp
refused "BMP beyond 1048576 a side" 6 'Image is too big' huge.bmp
grep -qxF 'dudivizi: huge.bmp: 1048577 x 1 pixels; at most 1048576 a side are read' err.txt ||
  { say "BMP beyond 1048576 a side: reason"; cat err.txt; }
[ "$failures" -eq 0 ]
