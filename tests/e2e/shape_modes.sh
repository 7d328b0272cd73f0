#!/usr/bin/env bash
# Which pixels are raised: the dark ones, the light ones (--negative) or every
# one at least half opaque (--opaque). Pictures made here with Pillow and
# rsvg-convert (a white logo on a transparent ground, a white circle on
# black as PNG, BMP and PCX of several depths, alpha 127 beside 128, a GIF
# with a transparent index, an SVG), each conversion compared byte for byte
# with the plain second implementation's: of a Pillow decoding for the
# library formats, of the file itself for BMP and PCX. Then the lines after
# the work that name what would help, and the two options refused together.
source "$(dirname "$0")/reference_lib.bash" "$1" "$2"
pillow="/usr/bin/python3 $here/../reference/pillow_decode.py"

/usr/bin/python3 - "$work" <<'PILLOW'
import sys
from PIL import Image, ImageDraw
d = sys.argv[1]
# A white logo on a fully transparent (black) ground, as icons come.
logo = Image.new("RGBA", (90, 60), (0, 0, 0, 0))
ImageDraw.Draw(logo).ellipse((15, 8, 75, 52), fill=(255, 255, 255, 255))
ImageDraw.Draw(logo).rectangle((40, 20, 50, 40), fill=(255, 255, 255, 0))
logo.save(f"{d}/logo.png")
# A white circle on black, in the old formats' depths too.
circle = Image.new("RGB", (80, 60), (0, 0, 0))
ImageDraw.Draw(circle).ellipse((20, 10, 60, 50), fill=(255, 255, 255))
ImageDraw.Draw(circle).line((0, 59, 79, 0), fill=(128, 128, 128), width=3)
circle.save(f"{d}/circle.png")
circle.save(f"{d}/circle24.bmp")
circle.convert("1").save(f"{d}/circle1.bmp")
circle.convert("L").save(f"{d}/circle8.bmp")
circle.convert("1").save(f"{d}/circle1.pcx")
circle.convert("L").save(f"{d}/circle8.pcx")
# Black and white stripes, the left half at alpha 127, the right at 128.
half = Image.new("RGBA", (40, 30))
for y in range(30):
    for x in range(40):
        half.putpixel((x, y), ((0 if y % 10 < 5 else 255),) * 3 + ((127 if x < 20 else 128),))
half.save(f"{d}/half.png")
# A palette GIF whose white ground is its transparent index.
gif = Image.new("P", (50, 40), 0)
gif.putpalette([255, 255, 255, 0, 0, 0, 200, 200, 200] + [0] * 759)
ImageDraw.Draw(gif).ellipse((5, 5, 45, 35), fill=2)
ImageDraw.Draw(gif).rectangle((20, 15, 30, 25), fill=1)
gif.save(f"{d}/ring.gif", transparency=0)
# Pale grey all over: light by every rule but -t8 and -t9.
Image.new("RGB", (30, 20), (200, 200, 200)).save(f"{d}/pale.png")
PILLOW
# Its page 38 x 28: rendered at 16 (or 20) pixels a unit on the first two
# papers, so that rsvg-convert's rendering at that size is the program's.
cat >"$work/logo.svg" <<'SVG'
<svg xmlns="http://www.w3.org/2000/svg" width="38" height="28">
  <circle cx="19" cy="14" r="11" fill="#fff"/>
  <rect x="13" y="9" width="12" height="10" fill="#000" fill-opacity="0.4"/>
</svg>
SVG

switch_sets=("-s1" "--negative" "--opaque -d5" "-w40h30 -r --negative -t3" "-s2 -d0 -t7 --opaque")
# picture, how the expected dots are found: a Pillow decoding (its rows in
# file order), an rsvg-convert rendering, or the file read by the reference
# itself (BMP and PCX, palette rules included)
cases=("logo.png decoded" "circle.png decoded" "half.png decoded" "ring.gif decoded" "logo.svg rsvg"
  "circle24.bmp file" "circle1.bmp file" "circle8.bmp file" "circle1.pcx file" "circle8.pcx file")
for c in "${cases[@]}"; do
  read -r pic how <<<"$c"
  for switches in "${switch_sets[@]}"; do
    # shellcheck disable=SC2086
    case $how in
      decoded) $pillow "$work/$pic" "$work/decoded.pam" &&
        $ref decoded "$work/decoded.pam" picture "$work/expected.gra" $switches >/dev/null ;;
      rsvg) [[ $switches == *-w* ]] && continue
        read -r w h < <($ref render-size 38 28 $switches)
        rsvg-convert -w "$w" -h "$h" -o "$work/render.png" "$work/$pic" && $pillow "$work/render.png" "$work/decoded.pam" &&
        $ref decoded "$work/decoded.pam" picture "$work/expected.gra" $switches >/dev/null ;;
      file) $ref convert "$work/$pic" "$work/expected.gra" $switches >/dev/null ;;
    esac
    # shellcheck disable=SC2086
    matches_expected "$work/$pic" "$work/expected.gra" $switches || true
  done
done

# The faults the options are for, each shown by a dot count that fails
# without them: the logo gives no dot, the circle mostly raised dots.
raised() {  # picture switches...: the count of raised dots the run says
  "$prog" "$@" "$work/count.gra" -i </dev/null 2>/dev/null | sed -n 's/.* dots, \([0-9]*\) raised\.$/\1/p'
}
[ "$(raised "$work/logo.png" --opaque)" -gt 500 ] || { echo "FAIL the logo with --opaque: few dots"; failures=$((failures + 1)); }
[ "$(raised "$work/circle.png" --negative)" -lt "$(raised "$work/circle.png")" ] ||
  { echo "FAIL the circle: --negative raises no fewer dots"; failures=$((failures + 1)); }

# The line after the work on standard error: what would help, and no line
# when nothing needs saying.
hint() {  # expected line (a pattern; empty: none), picture, switches...
  local want=$1
  shift
  local got
  got=$("$prog" "$@" "$work/hint.gra" -i </dev/null 2>&1 >/dev/null | grep '^dudivizi: .*hint.gra: ' || true)
  if { [ -z "$want" ] && [ -n "$got" ]; } || { [ -n "$want" ] && ! grep -qE -- "$want" <<<"$got"; }; then
    echo "FAIL hint for $*: [$got], want [${want:-none}]"; failures=$((failures + 1))
  fi
}
opaque_hint="no dot is raised; the picture's transparent pixels are its ground and the others are light: try --opaque \\(every pixel at least half opaque is raised\\), or -d0 for thin lines$"
negative_hint="[0-9]+ % of the dots are raised; for a light shape on a dark ground try --negative \\(the light pixels raised\\), for a dark picture a lower -t \\(such as -t3\\)$"
hint "$opaque_hint" "$work/logo.png"
hint "$opaque_hint" "$work/logo.png" -d0 -t9
hint "" "$work/logo.png" --opaque
hint "$negative_hint" "$work/circle.png"
hint "$negative_hint" "$work/circle8.pcx"
hint "" "$work/circle.png" --negative
hint "every dot is raised; no pixel of the picture is transparent, so with --opaque all of it is the shape$" \
  "$work/circle24.bmp" --opaque
hint "no dot is raised; for thin lines try -d0, for a light picture a higher -t \\(such as -t7\\)$" "$work/pale.png"
hint "no dot is raised; with --negative the light pixels are raised: for thin lines try -d0, for a dark picture a lower -t \\(such as -t3\\), or leave --negative out$" \
  "$work/pale.png" --negative -t9

# Colour classes come from the colours: the shape plays no part, and says so.
"$prog" "$work/circle.png" "$work/classes.gra" -i --colours 3 --negative </dev/null >/dev/null 2>"$work/classes.txt" || true
"$prog" "$work/circle.png" "$work/classes-plain.gra" -i --colours 3 </dev/null >/dev/null 2>&1 || true
if ! grep -qF -- "--colours finds its classes from the picture's colours; --negative plays no part in them." \
  "$work/classes.txt" || ! cmp -s "$work/classes.gra" "$work/classes-plain.gra"; then
  echo "FAIL --colours with --negative"; cat "$work/classes.txt"; failures=$((failures + 1))
fi

# Both options: two different shapes asked for, refused before any work.
rc=0
"$prog" "$work/circle.png" "$work/both.gra" -i --negative --opaque >"$work/both.txt" 2>&1 </dev/null || rc=$?
if [ "$rc" -ne 10 ] || [ -e "$work/both.gra" ] ||
  ! grep -qF "Options --negative and --opaque cannot be given together" "$work/both.txt"; then
  echo "FAIL --negative with --opaque: exit $rc"; cat "$work/both.txt"; failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
