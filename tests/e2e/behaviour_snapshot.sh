#!/usr/bin/env bash
# The program's whole behaviour on the bundled sample and the fixtures under
# a dozen switch sets: exit code, the .gra bytes, standard output and standard
# error of every run, compared with the record in snapshot/expected.txt.
#   behaviour_snapshot.sh PROGRAM FIXTURES [--update]
set -uo pipefail
prog=$(readlink -f "$1")
fixtures=$(readlink -f "$2")
here=$(cd "$(dirname "$0")" && pwd)
expected=$here/snapshot/expected.txt
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# A braille graphic as input opens the editor: without a display it is refused
# the same way everywhere.
unset DISPLAY WAYLAND_DISPLAY

switch_sets=(
  "-i"
  "-i -s1"
  "-i -s2 -d0"
  "-i -s5 -d9"
  "-i -s9 -d5"
  "-i -r"
  "-i -r -s3"
  "-i -t3"
  "-i -t8 -d1"
  "-i -w60h80"
  "-i -w175h270 -d4"
  "-i -s4 -t5 -d2"
)

sum() { sha256sum "$1" | cut -c1-16; }

inputs=("$here/../../samples/house.bmp")
for f in "$fixtures"/*; do
  case $f in *.sh|*.md) continue ;; esac
  inputs+=("$f")
done
# Damaged and unknown inputs, made here.
head -c 1000 "$here/../../samples/house.bmp" >"$work/cut.bmp"
: >"$work/empty.pcx"
echo "not a picture" >"$work/text.doc"
inputs+=("$work/cut.bmp" "$work/empty.pcx" "$work/text.doc")

record() {
  local f name ext switches rc gra
  for f in "${inputs[@]}"; do
    name=$(basename "$f")
    ext=${name##*.}
    for switches in "${switch_sets[@]}"; do
      rm -f in.* out.gra
      cp "$f" "in.$ext"
      rc=0
      # shellcheck disable=SC2086
      "$prog" "in.$ext" out.gra $switches >stdout 2>stderr </dev/null || rc=$?
      gra=none
      [ -f out.gra ] && gra=$(sum out.gra)
      echo "$name | $switches | exit $rc | gra $gra | out $(sum stdout) | err $(sum stderr)"
    done
  done
  # A braille graphic read back, at its own size and at others.
  "$prog" "$here/../../samples/house.bmp" house.gra -i -s2 >/dev/null 2>&1 </dev/null
  for switches in "-i" "-i -s1" "-i -s9" "-i -w60h80"; do
    rm -f out.gra
    rc=0
    # shellcheck disable=SC2086
    "$prog" house.gra out.gra $switches >stdout 2>stderr </dev/null || rc=$?
    gra=none
    [ -f out.gra ] && gra=$(sum out.gra)
    echo "house.gra | $switches | exit $rc | gra $gra | out $(sum stdout) | err $(sum stderr)"
  done
}

if [ "${3:-}" = --update ]; then
  record >"$expected"
  echo "recorded $(wc -l <"$expected") runs"
  exit 0
fi
record >actual.txt
if diff "$expected" actual.txt >diff.txt; then
  echo "all $(wc -l <actual.txt) runs as recorded"
  exit 0
fi
echo "FAIL: runs that differ from the record (expected <, now >):"
cat diff.txt
exit 1
