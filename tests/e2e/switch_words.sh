#!/usr/bin/env bash
# Switches as other Linux tools take them: a value in the word after its
# switch (-d 0, -s 2, -w 60 -h 80) is that switch's, never a file name; a
# letter that is no switch, or a value out of range, gets a line on standard
# error that says what was taken (the conversion stays as it always was); a lone
# -w or -h says that it needs the other side. The proof tool reads the same
# words the same way.
source "$(dirname "$0")/e2e_lib.bash" "$1"
proof=$(dirname "$prog")/dudivizi-proof

cp "$here/../../samples/house.bmp" pic.bmp

# Word apart, and the same switch in one word: the same file, no other file.
same_as() {  # name, joined switches, apart switches...
  local name=$1 joined=$2
  shift 2
  rm -f a.gra b.gra
  "$prog" pic.bmp a.gra -i $joined </dev/null >/dev/null 2>&1
  run_it "$prog" pic.bmp b.gra -i "$@"
  expect "$name: exit 0 ($rc)" [ "$rc" -eq 0 ]
  expect "$name: the same graphic as $joined" cmp -s a.gra b.gra
  expect "$name: nothing else written" only_files . pic.bmp a.gra b.gra
  expect "$name: nothing on standard error" [ ! -s "$scratch/err" ]
}
same_as "-d 0" -d0 -d 0
same_as "-s 2" -s2 -s 2
same_as "-w 60 -h 80" -w60h80 -w 60 -h 80
same_as "-t 3 -id 9" "-t3 -id9" -t 3 -id 9

# Each letter or value not taken as written: its line, and the result it always gave.
note_is() {  # name, expected standard error, switches as the program reads them, switches given...
  local name=$1 want=$2 taken=$3
  shift 3
  rm -f a.gra b.gra
  "$prog" pic.bmp a.gra -i $taken </dev/null >/dev/null 2>&1
  run_it "$prog" pic.bmp b.gra -i "$@"
  expect "$name: exit 0 ($rc)" [ "$rc" -eq 0 ]
  expect "$name: standard error is \"$(cat "$scratch/err")\"" [ "$(cat "$scratch/err")" = "$want" ]
  expect "$name: the graphic of the switches as read" cmp -s a.gra b.gra
  expect "$name: the line is not on standard output" bash -c '! grep -q "^dudivizi:" "$1"' _ "$scratch/out"
}
note_is "unknown letters" $'dudivizi: -x: no such switch; ignored\ndudivizi: -q: no such switch; ignored' "" -x -q
note_is "a letter in a group" "dudivizi: -x: no such switch; ignored" "-s3" -s3x
note_is "-s10" "dudivizi: -s10: paper sizes are 1 to 9; -s1 taken" -s1 -s10
note_is "-s0" "dudivizi: -s0: paper sizes are 1 to 9; ignored" "" -s0
note_is "-d12" "dudivizi: -d12: darkness is 0 to 9; -d1 taken" -d1 -d12
note_is "-t0" "dudivizi: -t0: lightness is 1 to 9; ignored" "" -t0
note_is "-sg" "dudivizi: -sg: paper sizes are 1 to 9; ignored" "" -sg
note_is "-d alone" "dudivizi: -d: needs a digit (darkness is 0 to 9); ignored" "" -d

# A lone side of a custom size.
run_it "$prog" pic.bmp c.gra -i -w60
compare "-w60 alone" 7 \
  "${E}Switch -w60 needs -h too: a custom size takes both (-w60hNNN). Output image dimentions out of range$N"
expect "-w60 alone: the reason" [ "$(cat "$scratch/err")" = "dudivizi: -w60: a custom size needs -h too (-w60hNNN)" ]
expect "-w60 alone: nothing written" [ ! -e c.gra ]

# The proof tool: -s 2 is its paper, not an output named 2.
"$prog" pic.bmp big.gra -i -s2 </dev/null >/dev/null 2>&1
"$proof" big.gra joined.txt -s2
run_it "$proof" big.gra apart.txt -s 2
expect "the proof's -s 2: exit 0 ($rc)" [ "$rc" -eq 0 ]
expect "the proof's -s 2 is -s2" cmp -s joined.txt apart.txt
expect "the proof's -s 2 writes no file 2" [ ! -e 2 ]
finish
