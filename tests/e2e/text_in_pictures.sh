#!/usr/bin/env bash
# Printed text in a picture, found by Tesseract: words drawn with DejaVu
# Sans by ImageMagick at three sizes, in and out of boxes, crossed by lines,
# and one too long to place. With --text remove no raised dot is left in a
# word's box but the lines' (the same picture with its lines alone is the
# reference); with --text braille each line's label holds the cells
# liblouis' Python binding gives, where the placement rule puts it, and the
# long word is in the key sheet with its marker
# (tests/reference/text_labels_check.py). Missing language data is refused
# before anything is written.
source "$(dirname "$0")/e2e_lib.bash" "$1"
py=/usr/bin/python3
"$py" -c 'import louis' 2>/dev/null || { echo "skip: no python3-louis"; exit 77; }
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
[ -f "$font" ] || { echo "FAIL no DejaVu Sans ($font): scripts/setup installs fonts-dejavu-core"; exit 1; }
export LC_ALL=C.UTF-8

lines=(-stroke black -strokewidth 5 -draw 'line 150,150 150,350' -draw 'line 20,85 880,85'
       -fill none -draw 'rectangle 300,40 440,100' -draw 'rectangle 560,200 860,400')
convert -size 900x600 xc:white -font "$font" -fill black \
  -pointsize 40 -annotate +40+80 Pump -pointsize 28 -annotate +320+80 Valve \
  -pointsize 20 -annotate +600+80 'Tank 42' -pointsize 36 -annotate +100+250 Meter \
  -pointsize 30 -annotate +40+500 Supercalifragilisticexpialidocious "${lines[@]}" text.png
convert -size 900x600 xc:white "${lines[@]}" lines.png

# As PNG (rows top first) and as BMP (rows bottom first, for which the
# resized conversion leaves the top dot row empty).
convert text.png -type bilevel BMP3:text.bmp
convert lines.png -type bilevel BMP3:lines.bmp
for kind in png bmp; do
  "$prog" text.$kind plain.gra -i -s3 >/dev/null
  "$prog" lines.$kind lines.gra -i -s3 >/dev/null
  "$prog" text.$kind remove.gra -i -s3 --text remove >remove.out
  "$prog" text.$kind braille.gra -i -s3 --text braille >braille.out
  expect "$kind: the check of the listings and files" "$py" "$here/../reference/text_labels_check.py" 118 176 2 \
    en-ueb-g1.ctb plain.gra lines.gra remove.gra remove.out braille.gra braille.out braille-key.gra \
    Pump Valve Tank 42 Meter Supercalifragilisticexpialidocious
done
expect "--text remove writes no key sheet" test ! -e remove-key.gra

# With the textures' key: one sheet, NAME-key.gra, the swatches as the
# textures of the picture without its text give them, and the text's key
# lines below them.
regions=(-size 900x600 xc:white -fill '#d02020' -draw 'rectangle 40,60 400,300' -fill '#2040d0'
         -draw 'rectangle 480,60 860,300')
convert "${regions[@]}" PNG24:no-text.png
convert "${regions[@]}" -font "$font" -fill black -pointsize 30 -annotate +40+500 Supercalifragilisticexpialidocious \
  PNG24:regions.png
"$prog" no-text.png tex.gra -i -s3 --textures --colours 5 >/dev/null
"$prog" regions.png both.gra -i -s3 --textures --colours 5 --text braille >both.out
expect "one key sheet for the textures and the text" test -e both-key.gra -a ! -e both-texture-key.gra
expect "the text's key lines below the textures' key" "$py" - tex-key.gra both-key.gra <<'PY'
import sys
def rows(name):  # the dot rows of a .gra, each a set of raised columns
    out = []
    for line in open(name, "rb").read()[5:-3].split(b"\r\n"):
        for j in range(4):
            out.append({x for x, b in enumerate(line) if b != 0x20 and (b - 0x40) >> j & 1})
    return out
texture, both = rows(sys.argv[1]), rows(sys.argv[2])
last = max(i for i, r in enumerate(texture) if r)
# The textures' rows as they were; below them the text's.
sys.exit(0 if both[: last + 1] == texture[: last + 1] and any(both[last + 1 :]) else 1)
PY

# Language data that is not there: named with its file and package, and
# nothing written.
data=$(ls -d /usr/share/tesseract-ocr/*/tessdata | head -n 1)
set +e
"$prog" text.png none.gra -i --text remove --text-language zzz >none.out 2>&1
code=$?
set -e
expect "missing language data: exit code 10" test "$code" = 10
expect "missing language data: the file and the package named" \
  grep -qF "Tesseract's language data \"zzz\" is not installed: $data/zzz.traineddata is missing (Debian package tesseract-ocr-zzz)." none.out
expect "missing language data: nothing written" test ! -e none.gra
set +e
"$prog" text.png none.gra -i --text remove --text-language ../zzz >none.out 2>&1
code=$?
set -e
expect "a language name that is a path: exit code 10" test "$code" = 10
expect "a language name that is a path: nothing written" test ! -e none.gra
finish
