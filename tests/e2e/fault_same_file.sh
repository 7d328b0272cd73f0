#!/usr/bin/env bash
# An output name that names the input picture through a link (symbolic or
# hard) stops with code 3 before anything is written: the picture stays
# whole. A name with the picture's ending, however it is spelt (relative,
# absolute, through ".."), is never an output but the same picture once
# more: it is converted once, and the second conversion, which would write
# the same file, is refused with code 3.
source "$(dirname "$0")/e2e_lib.bash" "$1"

mkdir sub
cp "$here/../../samples/house.bmp" pic.bmp
picture batch_pcx/mono_default.pcx pic.pcx
cp pic.bmp pic.bmp.orig
cp pic.pcx pic.pcx.orig
same() { printf '%s' "${E}Output file \"$1\" would overwrite the input picture. Sorry, I need output filename?"; }
# The first conversion's line (pic.gra, once written), then the refusal of the second.
twice() {  # first picture, second picture
  local second=${2%.*}.gra
  printf '%s' "$banner$(wrote_line "${1%.*}.gra" 157 252 pic.gra)$N" \
    "Error!$N   Output file \"$second\" is written from \"$1\" already. Sorry, I need output filename?"
}

for ext in bmp pcx; do
  ln -s pic.$ext link.gra
  ln pic.$ext hard.gra
  for name in link.gra hard.gra; do
    check "$ext as $name" 3 "$(same "$name")$N" "$prog" "pic.$ext" "$name" -i -s9
  done
  rm link.gra hard.gra
  expect "$ext: nothing written through a link" only_files . sub pic.bmp pic.pcx pic.bmp.orig pic.pcx.orig
  for name in "pic.$ext" "./pic.$ext" "$work/pic.$ext" "sub/../pic.$ext"; do
    run_it "$prog" "pic.$ext" "$name" -i -s9
    compare "$ext twice as $name" 3 "$(twice "pic.$ext" "$name")$N"
    expect "... the refusal named on standard error" grep -qF "dudivizi: $name: its output file" "$scratch/err"
    rm pic.gra
  done
  run_it "$prog" "./sub/../pic.$ext" "pic.$ext" -i -s9
  compare "$ext input named another way" 3 "$(twice "./sub/../pic.$ext" "pic.$ext")$N"
  rm pic.gra
  expect "$ext input unchanged" cmp -s "pic.$ext" "pic.$ext.orig"
done
expect "nothing else written" only_files . sub pic.bmp pic.pcx pic.bmp.orig pic.pcx.orig
finish
