#!/usr/bin/env bash
# The CUPS filter run as cupsd runs it, without a server: the document from a
# file or from standard input, options from the job and the queue's PPD, the
# graphic on standard output and the log lines CUPS reads on standard error;
# option text that is no choice of the queue changes nothing; its temporary
# folder is gone afterwards.
source "$(dirname "$0")/e2e_lib.bash" "$1"
fixtures=$2
filter=$(dirname "$prog")/dudivizi-filter
ppd=$here/../../cups/dudivizi.ppd
[ -x "$filter" ] || { echo "skip: the filter is not built (DUDIVIZI_CUPS off)"; exit 77; }
mkdir tmp
export TMPDIR=$work/tmp
cp "$fixtures/png_rgb.png" chart.png
"$prog" chart.png want.gra -i -s5 -d5 >/dev/null

run_filter() {  # content type, copies, options, [file]
  local type=$1 copies=$2 options=$3
  shift 3
  rc=0
  CONTENT_TYPE=$type PPD=$ppd "$filter" 7 user title "$copies" "$options" "$@" \
    >"$scratch/out" 2>"$scratch/err" </dev/null || rc=$?
}

run_filter image/png 1 "PageSize=A4Rotated DotDistance=2.0mm Darkness=5" chart.png
expect "a file: exit 0 ($rc)" [ $rc -eq 0 ]
expect "a file: the conversion on standard output" cmp -s "$scratch/out" want.gra
expect "the log names the switches" grep -qx "DEBUG: Converting with dudivizi PICTURE OUT.gra -i -s5 -d5" "$scratch/err"

rc=0
CONTENT_TYPE=image/png PPD=$ppd "$filter" 7 user title 3 "PageSize=A4Rotated DotDistance=2.0mm Darkness=5" \
  <chart.png >"$scratch/out" 2>"$scratch/err" || rc=$?
expect "standard input, three copies" cmp -s "$scratch/out" <(cat want.gra want.gra want.gra)

# Text that is no choice: the queue's default (Darkness 3) with a warning, no
# other switch, and no file or command made of it.
run_filter image/png 1 "Darkness='5 -g' Lightness=\$(touch\ made) PageSize=../../want.gra" chart.png
"$prog" chart.png default.gra -i -s1 -d3 >/dev/null
expect "option text that is no choice: exit 0 ($rc)" [ $rc -eq 0 ]
expect "option text that is no choice: the defaults" cmp -s "$scratch/out" default.gra
expect "a warning for each" [ "$(grep -c "^WARNING: The .* asked for is not one of this queue's" "$scratch/err")" -eq 3 ]
expect "nothing made of the option text" [ ! -e made ] && [ ! -e '$(touch made)' ]

run_filter text/plain 1 "" chart.png
expect "a type it does not convert: exit 1" [ $rc -eq 1 ]
expect "... and says so" grep -qx "ERROR: Dudivizi does not convert documents of the type text/plain." "$scratch/err"

printf 'not a picture' >broken.png
run_filter image/png 1 "" broken.png
expect "a picture the program refuses: exit 1" [ $rc -eq 1 ]
expect "... with the program's reason" \
  grep -qx 'ERROR: Dudivizi could not convert the picture (exit code 10): picture.png: its first bytes are not those of a PNG picture' "$scratch/err"
expect "... and nothing for the device" [ ! -s "$scratch/out" ]

mkdir alone
cp "$filter" alone/
rc=0
CONTENT_TYPE=image/png alone/dudivizi-filter 7 user title 1 "" chart.png >"$scratch/out" 2>"$scratch/err" || rc=$?
expect "a filter without the program: exit 1" [ $rc -eq 1 ]
expect "... and says so" grep -qx "ERROR: The dudivizi program is not installed beside its filter." "$scratch/err"

expect "the temporary folder is left empty" [ -z "$(ls -A tmp)" ]
finish
