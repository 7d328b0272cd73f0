#!/usr/bin/env bash
# The batch path as a user meets it: names derived and completed, messages
# byte for byte, exit codes, and nothing written when the work is refused.
source "$(dirname "$0")/e2e_lib.bash" "$1"

cp "$here/../../samples/house.bmp" pic.bmp
check_wrote "derived output name" pic.gra 95 140 "$prog" pic.bmp -s2 -i
[ -f pic.gra ] && [ "$(stat -c %s pic.gra)" -eq $((5 + 35 * 97 + 3)) ] || { echo "FAIL pic.gra size"; fail=1; }

mkdir -p sub.dir
cp pic.bmp sub.dir/pic.bmp
check_wrote "output beside the input" sub.dir/pic.gra 76 112 "$prog" sub.dir/pic.bmp -i
[ -f sub.dir/pic.gra ] || { echo "FAIL sub.dir/pic.gra missing"; fail=1; }
check_wrote "absolute paths" "$work/abs.gra" 76 112 "$prog" "$work/pic.bmp" "$work/abs.gra" -i
[ -f abs.gra ] || { echo "FAIL abs.gra missing"; fail=1; }

check "no names" 2 "${E}Input or output filename required$N" "$prog" -i
check "missing input" 2 "${E}Input file \"nothere.pcx\" error. Cannot initialize stream$N" "$prog" nothere -i
check "unknown format" 10 "${E}Unable detect input file \"pic.doc\" format. $N" "$prog" pic.doc -i
check "paper too small" 7 "${E}Output image dimentions out of range$N" "$prog" new.gra -i -w1 -h1
check "only a height" 7 \
  "${E}Switch -h150 needs -w too: a custom size takes both (-wNNNh150). Output image dimentions out of range$N" \
  "$prog" pic.bmp x.gra -i -h150
ln -s pic.bmp same.gra
check "same file" 3 "${E}Output file \"./same.gra\" would overwrite the input picture. Sorry, I need output filename?$N" "$prog" pic.bmp ./same.gra -i
rm same.gra
check "too many pixels per dot" 6 "${E}Image is too big$N" "$prog" pic.bmp big.gra -i -w2h2
[ ! -e x.gra ] && [ ! -e big.gra ] || { echo "FAIL refused work wrote a file"; fail=1; }
cmp -s pic.bmp "$here/../../samples/house.bmp" || { echo "FAIL input changed"; fail=1; }

# Long names are used whole: one cut at 79 or 127 characters would write elsewhere.
deep=$(printf 'f%.0s' {1..200})/$(printf 'g%.0s' {1..200})
mkdir -p "$deep"
check_wrote "long output name" "$deep/$(printf 'n%.0s' {1..200}).gra" 76 112 "$prog" pic.bmp "$deep/$(printf 'n%.0s' {1..200}).gra" -i
[ -f "$deep/$(printf 'n%.0s' {1..200}).gra" ] || { echo "FAIL long output name not written whole"; fail=1; }
[ "$(find . -maxdepth 1 -type f -name 'f*' | wc -l)" -eq 0 ] && [ "$(find "${deep%%/*}" -type f | wc -l)" -eq 1 ] ||
  { echo "FAIL a long name wrote another file"; fail=1; }
toolong=$(printf 'x%.0s' {1..4100})
check "output name too long" 2 "${E}Output file \"$toolong.gra\" error. Cannot initialize stream$N" \
  "$prog" pic.bmp "$toolong.gra" -i
check "input name too long" 2 "${E}Input file \"$toolong.bmp\" error. Cannot initialize stream$N" \
  "$prog" "$toolong.bmp" -i

printf 'BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00\x00\x00\x04\x00\x00\x00\x04\x00\x00\x00\x01\x00\x40\x00' > deep.bmp
head -c 28 /dev/zero >> deep.bmp  # the rest of the header and one palette entry
check "64-bit picture" 10 "${E}64 bit bitmap is not supported$N" "$prog" deep.bmp -i

# The usage screen: Y goes on, anything else (or no input) ends with 0.
rc=0; printf 'n' | "$prog" -? pic.bmp -i >usage.txt || rc=$?
[ "$rc" -eq 0 ] && grep -q '^Press Y to run Dudivizi, any key to exit... n$' usage.txt || { echo "FAIL usage n"; fail=1; }
rm -f pic.gra
rc=0; printf 'y' | "$prog" -? pic.bmp -i >usage.txt || rc=$?
[ "$rc" -eq 0 ] && [ -f pic.gra ] || { echo "FAIL usage y (exit $rc)"; fail=1; }
rc=0; "$prog" -? pic.bmp -i </dev/null >usage.txt || rc=$?
[ "$rc" -eq 0 ] || { echo "FAIL usage without input"; fail=1; }

# The letter table beside the program: a copy of the program without it asks for a key.
mkdir -p alone && cp "$prog" alone/dudivizi
rc=0; alone/dudivizi pic.bmp -i </dev/null >alone.txt || rc=$?
[ "$rc" -eq 0 ] && grep -q 'Dudivizi table file error. Press any key to continue... ' alone.txt || { echo "FAIL missing table"; fail=1; }

[ "$fail" -eq 0 ] && echo "all batch command-line checks passed"
finish
