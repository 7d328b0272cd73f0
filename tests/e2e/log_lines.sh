#!/usr/bin/env bash
# What a log gets when the program's output goes to a file or a pipe: every
# line ends in "\n" alone (no carriage return from the banner or the error
# screen), and the line on standard error gives the reason in a few words,
# never the message of standard output once more.
source "$(dirname "$0")/e2e_lib.bash" "$1"

cp "$here/../../samples/house.bmp" house.bmp
# A PNG whose image data holds half of its rows (libpng: "Not enough image data").
python3 - <<'PY'
import struct, zlib
def chunk(t, d): return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
rows = b"".join(b"\0" + b"\xff" * 64 for _ in range(32))
open("bomb.png", "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 64, 64, 8, 0, 0, 0, 0))
                             + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY
printf 'x%.0s' {1..200} >text.pcx
printf 'not a picture' >broken.png
printf 'BM' >short.bmp

# One log for both streams, as a script's "program >log 2>&1" keeps it.
log_is() {  # name, expected bytes, command...
  local name=$1 want=$2
  shift 2
  "$@" >"$scratch/log" 2>&1 </dev/null || true
  printf '%s' "$want" >"$scratch/want"
  if ! cmp -s "$scratch/log" "$scratch/want"; then
    echo "FAIL $name: the log differs (expected <, got >)"
    diff <(od -c "$scratch/want") <(od -c "$scratch/log") | head -10 || true
    fail=1
  fi
}

plain_banner=$'Dudivizi v1.0 2000   braille graphics from pictures\n'
log_is "a conversion" "${plain_banner}Wrote house.gra: 76 x 112 dots, $(
  "$prog" house.bmp ref.gra -i >/dev/null 2>&1 </dev/null; raised_dots ref.gra) raised.$N" \
  "$prog" house.bmp house.gra -i
log_is "an error" "${plain_banner}Error!$N   Picture file \"bomb.png\" is damaged: Not enough image data.${N}dudivizi: bomb.png: not enough image data$N" \
  "$prog" bomb.png -i
# The options form in a log: its title a line of its own, not run into the
# form's first line, and the line of what was written after the form's last.
"$prog" house.bmp house.gra >"$scratch/log" 2>&1 </dev/null || true
expect "the form in a log: its title ends its line" \
  grep -qx 'Select and input options (press ENTER to continue).' "$scratch/log"
expect "the form in a log: its first line starts a line" \
  grep -qx 'FILE     Input filename:  house.bmp' "$scratch/log"
expect "the form in a log: what was written on a line of its own" \
  grep -qx 'Wrote house.gra: 76 x 112 dots, [0-9]* raised.' "$scratch/log"
expect "a missing letter table through a pipe: no carriage return" \
  bash -c "mkdir -p alone && cp '$prog' alone/ && alone/dudivizi house.bmp -i 2>&1 </dev/null | { ! grep -q \$'\\r'; }"
expect "the usage screen through a pipe: no carriage return" \
  bash -c "printf n | '$prog' -? 2>&1 | { ! grep -q \$'\\r'; }"

# Each refusal: its exit code and its line on standard error, which says why
# (what was found, what is taken) in other words than the message.
reason_is() {  # name, exit code, standard error, command...
  local name=$1 code=$2 want=$3
  shift 3
  run_it "$@"
  if [ "$rc" -ne "$code" ] || [ "$(cat "$scratch/err")" != "$want" ]; then
    echo "FAIL $name: exit $rc (expected $code), standard error \"$(cat "$scratch/err")\", want \"$want\""
    fail=1
  fi
  if grep -qF "${want#dudivizi: *: }" "$scratch/out"; then
    echo "FAIL $name: the reason repeats the message"
    fail=1
  fi
}

reason_is "no names" 2 "dudivizi: no input or output file name given" "$prog" -i
reason_is "not a PCX" 4 "dudivizi: text.pcx: its first byte is not 0x0A, as a PCX picture's is" "$prog" text.pcx -i
reason_is "BMP cut short" 4 "dudivizi: short.bmp: it ends before its header does" "$prog" short.bmp -i
reason_is "not a PNG" 10 "dudivizi: broken.png: its first bytes are not those of a PNG picture" \
  "$prog" broken.png -i
reason_is "unknown ending" 10 \
  "dudivizi: map.doc: \".doc\" is the ending of no format it reads (.png .jpg .gif .tif .webp .pnm .svg .pdf .bmp .pcx, or .gra)" \
  "$prog" map.doc -i
reason_is "paper out of range" 7 "dudivizi: the paper is 1 x 1 dots; 2 to 175 wide and 2 to 270 high are made" \
  "$prog" new.gra -i -w1h1
reason_is "too many pixels a dot" 6 "dudivizi: house.bmp: a dot of the paper would span 120.0 of its pixels; at most 80 fit" \
  "$prog" house.bmp -i -w2h2
finish
