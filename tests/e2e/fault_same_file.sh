#!/usr/bin/env bash
# An output name that names the input picture, however it is spelt (relative,
# absolute, through "..", a symbolic or a hard link), stops with code 3 before
# anything is written: the picture stays whole.
source "$(dirname "$0")/e2e_lib.bash" "$1"

mkdir sub
cp "$here/../../samples/house.bmp" pic.bmp
picture batch_pcx/mono_default.pcx pic.pcx
cp pic.bmp pic.bmp.orig
cp pic.pcx pic.pcx.orig
same() { printf '%s' "${E}Output file \"$1\" would overwrite the input picture. Sorry, I need output filename?"; }

for ext in bmp pcx; do
  ln -s pic.$ext link.gra
  ln pic.$ext hard.gra
  for name in "pic.$ext" "./pic.$ext" "$work/pic.$ext" "sub/../pic.$ext" link.gra hard.gra; do
    check "$ext as $name" 3 "$(same "$name")$N" "$prog" "pic.$ext" "$name" -i -s9
  done
  # The input named another way, too.
  check "$ext input named another way" 3 "$(same "pic.$ext")$N" "$prog" "./sub/../pic.$ext" "pic.$ext" -i
  expect "$ext input unchanged" cmp -s "pic.$ext" "pic.$ext.orig"
  rm link.gra hard.gra
done
expect "nothing written" only_files . sub pic.bmp pic.pcx pic.bmp.orig pic.pcx.orig
finish
