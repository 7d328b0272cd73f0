#!/usr/bin/env bash
# Pictures written by independent encoders (tests/fixtures/README.md), each
# converted by the program and compared byte for byte with the plain second
# implementation's conversion of an independent decoding of the same file
# (Pillow, netpbm, rsvg-convert, pdftocairo).
source "$(dirname "$0")/reference_lib.bash" "$1" "$2"
pillow="/usr/bin/python3 $here/../reference/pillow_decode.py"

# How each picture is decoded apart from the program.
decode() {  # decoder picture out.pam switches...
  local how=$1 in=$2 out=$3
  shift 3
  case $how in
    pillow) $pillow "$in" "$out" ;;
    pillow-grey) $pillow "$in" "$out" grey ;;
    netpbm-png) pngtopam "$in" | pamdepth 255 > "$out" ;;
    netpbm) pamdepth 255 "$in" > "$out" ;;
    rsvg)
      read -r w h < <($ref render-size 40 30 "$@")
      rsvg-convert -w "$w" -h "$h" -o "$work/render.png" "$in" && $pillow "$work/render.png" "$out" ;;
    pdftocairo)
      # rsvg-convert wrote the page in points: 30 x 22.5.
      read -r w h < <($ref render-size 30 22.5 "$@")
      pdftocairo -png -singlefile -scale-to-x "$w" -scale-to-y "$h" "$in" "$work/render" &&
        $pillow "$work/render.png" "$out" ;;
  esac
}

# picture, the order its rows are read in, its decoder
cases=(
  "png_rgb.png picture pillow" "png_palette.png picture pillow" "png_grey16.png picture netpbm-png"
  "png_interlaced.png picture pillow" "png_alpha.png picture pillow"
  "gif_plain.gif picture pillow" "gif_interlaced.gif picture pillow"
  "tiff_tiles.tif picture pillow" "tiff_strips.tif picture pillow" "webp_lossless.webp picture pillow"
  "jpeg_baseline.jpg picture pillow-grey" "jpeg_progressive.jpg picture pillow-grey"
  "pnm_plain.ppm picture pillow" "pnm_grey.pgm picture pillow" "pnm_grey16.pgm picture netpbm"
  "pnm_plain.pbm picture pillow" "drawing.ppm picture pillow"
  "vector.svg picture rsvg" "vector.pdf picture pdftocairo"
  "bmp24.bmp bmp pillow" "bmp32_fields.bmp bmp pillow" "bmp16_565.bmp bmp pillow"
  # Palette BMPs follow their palette rule unless -t is given.
  "bmp_rle8.bmp bmp-palette pillow" "bmp8_grey_pillow.bmp bmp-palette pillow"
)
# Made here, not kept: a lossy WebP with alpha, large enough that the reader
# hands it to the decoder in several pieces and judges rows as they come.
/usr/bin/python3 - "$work/webp_lossy_alpha.webp" <<'PILLOW'
import random, sys
from PIL import Image, ImageDraw
random.seed(7)
picture = Image.new("RGBA", (900, 700), (255, 255, 255, 255))
draw = ImageDraw.Draw(picture)
for _ in range(3000):
    x, y = random.randrange(900), random.randrange(700)
    draw.ellipse((x, y, x + random.randrange(4, 40), y + random.randrange(4, 40)),
                 fill=tuple(random.randrange(256) for _ in range(4)))
picture.save(sys.argv[1], quality=60)
PILLOW
cases+=("$work/webp_lossy_alpha.webp picture pillow")
switch_sets=("-s1" "-w40h30 -r -t3" "-s2 -d0 -t7")
for c in "${cases[@]}"; do
  read -r pic kind how <<<"$c"
  [[ $pic == /* ]] || pic=$fixtures/$pic
  for switches in "${switch_sets[@]}"; do
    [ "$kind" = bmp-palette ] && [[ $switches != *-t* ]] && continue
    # shellcheck disable=SC2086
    decode "$how" "$pic" "$work/decoded.pam" $switches
    # shellcheck disable=SC2086
    $ref decoded "$work/decoded.pam" "${kind%-palette}" "$work/expected.gra" $switches >/dev/null
    # shellcheck disable=SC2086
    matches_expected "$pic" "$work/expected.gra" $switches || true
  done
done
[ "$failures" -eq 0 ]
