#!/usr/bin/env bash
# "-" as the input reads the picture from standard input, its format told by
# its first bytes; "-" (or /dev/stdout on a pipe) as the output writes the
# graphic to standard output, and then only the graphic goes there: the
# banner and the lines after the work go to standard error. Every graphic is
# compared byte for byte with the same run on the named file. The copy of
# standard input is made in $TMPDIR, pointed here at a folder that must stay
# empty through every run, killed ones included.
fixtures=$(readlink -f "$2")
source "$(dirname "$0")/e2e_lib.bash" "$1"

tmp=$work/tmp
mkdir "$tmp"
export TMPDIR=$tmp
cp "$here/../../samples/house.bmp" house.bmp
opening=$'\x1b5'  # the first bytes of every graphic (then NUL, ESC, BEL)

# The graphic of the named file, the reference for the runs on the streams.
reference() {  # picture switches...
  local pic=$1
  shift
  rm -f ref.gra
  "$prog" "$pic" ref.gra "$@" >/dev/null 2>&1 </dev/null
}

# Standard output held exactly the graphic of the named file.
same_graphic() {  # name, file with what standard output held
  expect "$1: exit $rc, expected 0" [ "$rc" -eq 0 ]
  expect "$1: standard output is the graphic of the named file" cmp -s "$2" ref.gra
}

# --- a pipe in and out ---
reference house.bmp -i -s2
rc=0
cat house.bmp | "$prog" - - -i -s2 >out.gra 2>err || rc=$?
same_graphic "cat house.bmp | dudivizi - - -i -s2" out.gra
expect "... its lines on standard error" \
  [ "$(cat err)" = "${banner}$(wrote_line - 95 140 ref.gra)" ]

rc=0
"$prog" house.bmp /dev/stdout -i -s2 2>err | cat >out.gra || rc=$?
rc=${PIPESTATUS[0]}
same_graphic "dudivizi house.bmp /dev/stdout -i | cat" out.gra
expect "... its lines on standard error" \
  [ "$(cat err)" = "${banner}$(wrote_line /dev/stdout 95 140 ref.gra)" ]

# Without an output name a picture from a pipe goes on down it; without -i
# the form, whose keys would come from the picture, is skipped and says so.
rc=0
cat house.bmp | "$prog" - -s2 >out.gra 2>err || rc=$?
same_graphic "dudivizi - -s2 (no output name, no -i)" out.gra
expect "... the form skipped, said on standard error" \
  grep -q "^dudivizi: -: the options form reads its keys from standard input.*it is skipped" err

# A graphic to a named file from a picture on a pipe.
rc=0
cat house.bmp | "$prog" - named.gra -i -s2 >out 2>err || rc=$?
expect "dudivizi - named.gra: exit $rc" [ "$rc" -eq 0 ]
expect "... the file is the graphic" cmp -s named.gra ref.gra
expect "... the usual lines on standard output" \
  [ "$(cat out)" = "${banner}$(wrote_line named.gra 95 140 ref.gra)" ]

# Standard output sent to a file: written straight into it, through "-" and
# through /dev/stdout; a graphic that cannot be written whole is taken off
# it again, and what the file held before stays.
reference house.bmp -i -s9
for name in - /dev/stdout; do
  rc=0
  "$prog" house.bmp "$name" -i -s9 >out.gra 2>/dev/null || rc=$?
  same_graphic "dudivizi house.bmp $name -i > out.gra" out.gra
done
printf 'kept' >out.gra
rc=0
# 4 blocks of 512 bytes: the graphic of -s9 (10025 bytes) does not fit.
bash -c 'ulimit -f 4; exec "$0" "$@"' "$prog" house.bmp - -i -s9 >>out.gra 2>err || rc=$?
expect "a file-size limit on standard output: exit $rc, expected 4" [ "$rc" -eq 4 ]
expect "... the file holds what it held" [ "$(cat out.gra)" = kept ]
expect "... the reason" grep -qx "dudivizi: -: File too large" err

# --- every format by its first bytes ---
# picture (in the fixtures, or made here), switches
printf '\n \n' >lead.svg
cat "$fixtures/vector.svg" >>lead.svg  # an SVG that begins as a PCX does
formats=(
  "png_rgb.png -i"
  "png_palette.png -i -s2"
  "jpeg_progressive.jpg -i -d1"
  "gif_plain.gif -i"
  "tiff_tiles.tif -i"
  "webp_lossless.webp -i -t3"
  "pnm_plain.pbm -i"
  "pnm_grey.pgm -i -r"
  "vector.svg -i"
  "$work/lead.svg -i"
  "vector.pdf -i -s5"
  "bmp_rle8.bmp -i"
  "pcx8.pcx -i -s3"
  "pcx24.pcx -i"
)
for row in "${formats[@]}"; do
  read -r pic switches <<<"$row"
  [ "${pic:0:1}" = / ] || pic=$fixtures/$pic
  # shellcheck disable=SC2086
  reference "$pic" $switches
  rc=0
  # shellcheck disable=SC2086
  "$prog" - - $switches <"$pic" >out.gra 2>err || rc=$?
  same_graphic "$(basename "$pic") from standard input" out.gra
done

# --- what is refused ---
# A damaged picture ends as it does under its own name, with nothing on
# standard output.
head -c 300 "$fixtures/png_rgb.png" >cut.png
head -c 20 house.bmp >cut.bmp
printf '\x0a\x05\x01' >cut.pcx
for pic in cut.png cut.bmp cut.pcx; do
  named=0
  "$prog" "$pic" named.gra -i >/dev/null 2>&1 </dev/null || named=$?
  rc=0
  cat "$pic" | "$prog" - - -i >out.gra 2>err || rc=$?
  expect "damaged $pic: exit $rc, as named $named" [ "$rc" -eq "$named" -a "$named" -ne 0 ]
  expect "... nothing on standard output" [ ! -s out.gra ]
done

# refusal: exit code, words on standard error, command (standard input from
# a pipe of the given text)
refused() {  # name, exit code, text on standard error, input, command...
  local name=$1 code=$2 text=$3 input=$4
  shift 4
  rc=0
  printf '%s' "$input" | "$@" >out.gra 2>err || rc=$?
  expect "$name: exit $rc, expected $code" [ "$rc" -eq "$code" ]
  expect "$name: nothing on standard output" [ ! -s out.gra ]
  expect "$name: says \"$text\"" grep -qF "$text" err
}
refused "bytes of no format" 10 'Unable detect input file "-" format.' "not a picture" "$prog" - - -i
refused "nothing at all" 10 "its first bytes are those of no format" "" "$prog" - - -i
refused "the editor on standard output" 3 "the editor saves to a file: name an output file" \
  "$(cat "$fixtures/pnm_plain.pbm")" "$prog" - - -g
refused "no temporary folder" 2 "dudivizi: $tmp/none: No such file or directory; a picture on standard input is copied there" \
  "$(cat "$fixtures/pnm_plain.pbm")" env TMPDIR="$tmp/none" "$prog" - - -i
# The copy cannot be written whole: the limit meets the copy before any output.
rc=0
bash -c 'ulimit -f 1; exec "$0" "$@"' "$prog" - named.gra -i <house.bmp >out 2>err || rc=$?
expect "a copy beyond a file-size limit: exit $rc, expected 4" [ "$rc" -eq 4 ]
expect "... names the folder" grep -q "^dudivizi: $tmp: File too large; .*set TMPDIR" err

# On a terminal: no graphic poured onto it without a name, no picture read
# from it. The command runs in a terminal of script(1).
if command -v script >/dev/null; then
  rc=0
  script -qec "cat house.bmp | '$prog' - -i" /dev/null >out 2>&1 </dev/null || rc=$?
  expect "no output name, standard output a terminal: exit $rc, expected 3" [ "$rc" -eq 3 ]
  expect "... asks for a name" grep -q "Standard output is a terminal.*Sorry, I need output filename?" out
  expect "... and writes no graphic there" bash -c '! grep -q "$1" out' _ "$opening"
  rc=0
  script -qec "'$prog' - named.gra -i" /dev/null >out 2>&1 </dev/null || rc=$?
  expect "standard input a terminal: exit $rc, expected 2" [ "$rc" -eq 2 ]
  expect "... says so" grep -q "standard input is a terminal, not a picture" out
fi

# --- no copy left behind ---
# The copy has no name in the folder from the moment it is made: a run
# killed while it reads (SIGTERM, and SIGKILL, which no program can catch)
# leaves nothing there either.
mkfifo feed
for sig in TERM KILL; do
  "$prog" - - -i <feed >/dev/null 2>&1 &
  pid=$!
  exec 3>feed
  head -c 100 house.bmp >&3
  # The copy is open, and without a name in the folder.
  held=0
  for _ in $(seq 100); do
    if ls -l "/proc/$pid/fd" 2>/dev/null | grep -q "$tmp/dudivizi-input-.*(deleted)"; then held=1; break; fi
    sleep 0.05
  done
  expect "SIGTERM/KILL run: the copy is open while the picture comes" [ "$held" -eq 1 ]
  kill -"$sig" "$pid"
  wait "$pid" 2>/dev/null || true
  exec 3>&-
done
expect "no file left in \$TMPDIR" only_files "$tmp"
finish
