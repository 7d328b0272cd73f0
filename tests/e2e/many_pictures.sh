#!/usr/bin/env bash
# Several pictures in one run. Each is converted to its own .gra by the usual
# naming rule, with the same switches, byte for byte as a run of its own
# writes it; the lines of each, on standard output and standard error, are
# those of its own run, in picture order (a large first picture, slower than
# the rest, changes nothing), after one banner; a damaged, a missing and an
# unreadable picture are told and the run goes on; the exit code is the first
# failure's; the pictures stay as they were. A name with a picture's ending,
# or of a file that is no braille graphic, is never an output. SIGTERM ends
# every conversion with the run and leaves only whole files.
source "$(dirname "$0")/e2e_lib.bash" "$1"

cp "$here/../../samples/house.bmp" house.bmp
convert house.bmp -filter point -resize 2000x2000! big.png
convert house.bmp circle.png
convert house.bmp -negate frame.gif
picture batch_pcx/mono_default.pcx mono.pcx
head -c 300 circle.png >damaged.png
echo "notes, not a picture" >notes.txt
names=(big.png circle.png damaged.png frame.gif missing.png notes.txt mono.pcx house.bmp)
switches=(-s2 -d4 -i)
sha256sum big.png circle.png damaged.png frame.gif notes.txt mono.pcx house.bmp >pictures.sum

# Each picture on its own, in a folder of its own: its output, its lines.
mkdir alone
cp big.png circle.png damaged.png frame.gif notes.txt mono.pcx house.bmp alone/
first_failure=0
for name in "${names[@]}"; do
  rc=0
  (cd alone && "$prog" "$name" "${switches[@]}" >"$name.out" 2>"$name.err" </dev/null) || rc=$?
  [ "$first_failure" -ne 0 ] || first_failure=$rc
  tail -n +2 "alone/$name.out" >>lines.want
  cat "alone/$name.err" >>errors.want
done
expect "the reference has failures (damaged, missing, notes)" [ "$first_failure" -eq 10 ]

run_it "$prog" "${names[@]}" "${switches[@]}"
compare "all in one run" "$first_failure" "$banner$(cat lines.want)$N"
expect "... standard error: each picture's own lines, in order" cmp -s "$scratch/err" errors.want
expect "... every picture named where it failed" \
  [ "$(grep -c -e '^dudivizi: damaged.png: ' -e '^dudivizi: missing.png: ' -e '^dudivizi: notes.txt: ' "$scratch/err")" -eq 3 ]
expect "... no progress line in a log" [ "$(tr -cd '\r' <"$scratch/err" | wc -c)" -eq 0 ]
for gra in big circle frame mono house; do
  expect "$gra.gra byte for byte as its own run's" cmp -s "$gra.gra" "alone/$gra.gra"
done
expect "... and nothing else written" only_files . big.png circle.png damaged.png frame.gif notes.txt mono.pcx \
  house.bmp big.gra circle.gra frame.gra mono.gra house.gra alone pictures.sum lines.want errors.want
expect "... the pictures untouched" sha256sum --quiet -c pictures.sum

# A second picture is never the output: frame.png keeps its picture.
rm -f ./*.gra
convert house.bmp -negate frame.png
cp frame.png frame.png.orig
run_it "$prog" circle.png frame.png -i
compare "circle.png frame.png" 0 "$banner$(wrote_line circle.gra 76 112)$N$(wrote_line frame.gra 76 112)$N"
expect "... frame.png untouched" cmp -s frame.png frame.png.orig
# An output name as the second name is still the output.
run_it "$prog" circle.png out.gra -i
compare "circle.png out.gra" 0 "$banner$(wrote_line out.gra 76 112)$N"
expect "... the same dots as circle.gra" cmp -s out.gra circle.gra

# Names that cannot go together: refused before anything is written.
rm -f ./*.gra
check "an output name beside pictures" 3 \
  "${E}Output file \"out.gra\" named with several pictures: each picture is written to a .gra of its own; name no output file.$N" \
  "$prog" circle.png frame.png out.gra -i
check "a braille graphic beside pictures" 10 \
  "${E}Input file \"plan.gra\" is a braille graphic, which opens in the editor on its own; name the pictures without it.$N" \
  "$prog" plan.gra circle.png -i
check "standard input beside pictures" 10 \
  "${E}Standard input named with other pictures: a picture from standard input is converted on its own.$N" \
  "$prog" - circle.png -i
expect "... nothing written" [ -z "$(ls ./*.gra 2>/dev/null)" ]

# On a terminal (script gives the run one), a run that lasts: the progress
# line on standard error while a picture (a named pipe) keeps it waiting,
# taken off before the lines that follow.
if command -v script >/dev/null; then
  rm -f ./*.gra
  mkfifo slow.pcx
  script -qfec "'$prog' circle.png slow.pcx frame.png -i" typescript >/dev/null </dev/null &
  run=$!
  shown=
  for _ in $(seq 200); do
    grep -qa "Converted 2 of 3 pictures" typescript 2>/dev/null && shown=1 && break
    sleep 0.05
  done
  cat mono.pcx >slow.pcx
  rc=0
  wait "$run" || rc=$?
  expect "on a terminal: all converted ($rc)" [ "$rc" -eq 0 ]
  expect "... the progress line while a picture keeps the run waiting" [ -n "$shown" ]
  python3 - typescript <<'PY' || { echo "FAIL ... the progress line not taken off before the lines after it"; fail=1; }
import sys
screen = open(sys.argv[1], 'rb').read()
before, shown, after = screen.partition(b'\rConverted 2 of 3 pictures')
assert b'Wrote circle.gra' in before and b'Converted' not in before + after, screen
assert after.startswith(b'\r\x1b[K' + b'Wrote slow.gra'), after[:40]
assert b'Wrote frame.gra' in after, after
PY
  rm -f slow.pcx typescript ./*.gra
fi

# SIGTERM while a picture is still being read (a named pipe no one writes
# to): the run ends by it, every child with it, and what stays is whole.
mkfifo stuck.pcx
"$prog" circle.png stuck.pcx frame.png -i >/dev/null 2>&1 </dev/null &
run=$!
children=
for _ in $(seq 100); do
  children=$(pgrep -P "$run" | paste -sd' ' || true)
  [ -s circle.gra ] && [ -s frame.gra ] && [ "$(wc -w <<<"$children")" -eq 1 ] && break
  sleep 0.05
done
kill -TERM "$run"
rc=0
wait "$run" || rc=$?
expect "SIGTERM: the run ends by it ($rc)" [ "$rc" -eq 143 ]
for _ in $(seq 100); do
  [ -z "$children" ] || ! kill -0 $children 2>/dev/null && break
  sleep 0.05
done
expect "SIGTERM: no conversion goes on" [ -n "$children" ] && ! kill -0 $children 2>/dev/null
for gra in circle.gra frame.gra; do
  expect "SIGTERM: $gra is whole" [ "$(stat -c %s "$gra")" -eq "$(gra_size 76 112)" ]
done
expect "SIGTERM: no other file" only_files . big.png circle.png damaged.png frame.gif frame.png frame.png.orig \
  notes.txt mono.pcx house.bmp circle.gra frame.gra stuck.pcx alone pictures.sum lines.want errors.want
finish
