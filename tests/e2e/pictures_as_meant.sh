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

# The program's dots equal those of Pillow's decoding.
matches_decoding() {  # picture kind(picture|bmp) switches...
  local pic=$1 kind=$2
  shift 2
  $pillow "$pic" decoded.pam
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

[ "$failures" -eq 0 ]
