#!/usr/bin/env bash
# Everyday runs that must not lose a file: a braille graphic opened without a
# paper size keeps its own and is written back byte for byte, or is refused
# when a smaller size would crop it in place; output names keep everything
# before the input's last dot; a loop of symbolic links as output is refused;
# memory that runs out ends with the program's own error, never an abort.
source "$(dirname "$0")/e2e_lib.bash" "$1"

cp "$here/../../samples/house.bmp" map.bmp
# Keys for the options form from a pipe: nine Tabs to the editor line, Space
# turns the editor off, and the end of the input reads as Enter.
editor_off=$'\t\t\t\t\t\t\t\t\t '

# --- every predefined size and two custom ones, opened without a size ---
sizes=(s1 s2 s3 s4 s5 s6 s7 s8 s9 w60h80 w33h6)
papers=("(A4-V)" "(A4-V)" "(A4-V)" "(A4-H)" "(A4-H)" "(A4-H)" "(A3-V)" "(A3-V)" "(A3-V)" "(A4-V)" "(A4-V)")
distances=("(2.5)" "(2.0)" "(1.6)" "(2.5)" "(2.0)" "(1.6)" "(2.5)" "(2.0)" "(1.6)" "(2.5)" "(2.5)")
customs=("" "" "" "" "" "" "" "" "" "w60h80" "w33h8")
for i in "${!sizes[@]}"; do
  s=${sizes[$i]}
  "$prog" map.bmp "$s.gra" "-$s" -i </dev/null >/dev/null 2>&1 || { echo "FAIL $s: conversion"; fail=1; continue; }
  cp "$s.gra" "$s.before"
  rc=0
  printf '%s' "$editor_off" | "$prog" "$s.gra" >"$s.out" 2>&1 || rc=$?
  expect "$s: written back, exit $rc" [ "$rc" -eq 0 ]
  expect "$s: byte for byte" cmp -s "$s.gra" "$s.before"
  grep -qF "${papers[$i]}" "$s.out" && grep -qF "${distances[$i]}" "$s.out" ||
    { echo "FAIL $s: form does not show ${papers[$i]} ${distances[$i]}"; fail=1; }
  expect "$s: custom line" grep -qF "Custom (wNNNhNNN):  ${customs[$i]}"$'\n' "$s.out"
done

# --- a size given that would crop the graphic in place: refused ---
refusal="${E}Input file \"s9.gra\" holds 157 x 252 dots; written back over itself at 76 x 112 it would lose some. Sorry, I need output filename?$N"
check "crop in place refused" 3 "$refusal" "$prog" s9.gra -s1 -i
expect "crop in place: file kept" cmp -s s9.gra s9.before
ln -s s9.gra link.gra
check "crop through a link refused" 3 "${refusal/s9.gra/link.gra}" "$prog" link.gra s9.gra -s1 -i
# Written to another file, the graphic is cropped as asked; a size that holds
# every raised dot may be written in place.
printf '%s' "$editor_off" | "$prog" s9.gra small.gra -s1 >/dev/null 2>&1 || { echo "FAIL crop to another file"; fail=1; }
expect "cropped copy" [ "$(stat -c %s small.gra)" -eq "$(gra_size 76 112)" ]
expect "cropped: source kept" cmp -s s9.gra s9.before
printf '%s' "$editor_off" | "$prog" s1.gra -s9 >/dev/null 2>&1 || { echo "FAIL larger size in place"; fail=1; }
expect "larger size in place" [ "$(stat -c %s s1.gra)" -eq "$(gra_size 157 252)" ]

# --- output names up to the input's last dot ---
cp map.bmp lesson.v1.bmp
cp map.bmp lesson.v2.bmp
"$prog" lesson.v2.bmp -i -d5 </dev/null >/dev/null
"$prog" lesson.v1.bmp -i </dev/null >/dev/null
expect "lesson.v1.gra and lesson.v2.gra both written" test -f lesson.v1.gra -a -f lesson.v2.gra
expect "no lesson.gra" [ ! -e lesson.gra ]
differ() { ! cmp -s "$1" "$2"; }
expect "each its own picture" differ lesson.v1.gra lesson.v2.gra

# --- a loop of symbolic links as output ---
mkdir loop
ln -s b.gra loop/a.gra
ln -s a.gra loop/b.gra
check "loop of links refused" 1 "${E}Output file \"loop/a.gra\" error. Access error$N" "$prog" map.bmp loop/a.gra -i
expect "loop of links: still links" test -L loop/a.gra -a -L loop/b.gra
expect "loop of links: nothing written" only_files loop a.gra b.gra

# --- memory running out, wherever it happens ---
# Address-space limits from where the program cannot start at all (the loader
# or the C++ runtime fails before main: exit 127, or an abort "without an
# active exception") up to the first where the run goes through. Every run
# between ends with the program's own error for memory, code 5.
# grep reads the whole list: with pipefail, an early exit of grep -q could
# fail the pipeline when ldd is still writing.
if ldd "$prog" 2>/dev/null | grep libasan >/dev/null; then
  echo "note: a sanitizer build reserves its shadow memory; no address-space limits tried"
  finish
fi
seen5=0
for kb in $(seq 2500 16 65536); do
  rc=0
  bash -c 'ulimit -v "$1"; "$2" map.bmp mem.gra -i -s9; exit $?' limit "$kb" "$prog" </dev/null >mem.out 2>mem.err || rc=$?
  case $rc in
    0) break ;;
    5) grep -qF "Not enough memory" mem.out || { echo "FAIL memory $kb KB: exit 5 without the message"; fail=1; }
       seen5=1 ;;
    127) ;;
    134) grep -q "without an active exception" mem.err ||
           { echo "FAIL memory $kb KB: aborted: $(head -2 mem.err)"; fail=1; } ;;
    *) echo "FAIL memory $kb KB: exit $rc: $(head -2 mem.err)"; fail=1 ;;
  esac
done
expect "a run that went through" [ "$rc" -eq 0 ]
expect "runs that ran out of memory in the program" [ "$seen5" -eq 1 ]
finish
