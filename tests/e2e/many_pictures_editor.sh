#!/bin/bash
# With -g and several pictures the editor opens on each in turn, one after
# the other, in a real window under Xvfb driven with xdotool: a part of the
# first picture's dots is selected and copied there, and pasted in the
# second picture's editor (one clipboard for the whole run). Each file is
# written as its editor is left, a line for each, in picture order.
# Usage: many_pictures_editor.sh <path-to-dudivizi> <fixtures-dir>
set -u

program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/window_lib.bash"
begin_test 1024x768
shot_wait=0.3
copy_program

# Without resizing a pixel is a dot: a 5 x 5 square at column 8, row 8.
convert -size 76x112 xc:white -fill black -draw 'rectangle 8,8 12,12' BMP3:first.bmp
convert -size 76x112 xc:white BMP3:second.bmp

./dudivizi first.bmp second.bmp -g -r -i >editor.out 2>editor.err </dev/null &
editor=$!
open_window 'first.gra - Dudivizi' || { cat editor.out editor.err; problem "no editor on the first picture"; exit 1; }
# drag C0 R0 C1 R1: the left button down on one dot, up on the other.
drag() {
  dot "$1" "$2"
  xdotool mousedown 1
  dot "$3" "$4"
  sleep 0.1
  xdotool mouseup 1
  sleep 0.2
}
keys alt+s
drag 5 5 17 15
keys ctrl+Insert alt+x
open_window 'second.gra - Dudivizi' || { cat editor.out editor.err; problem "no editor on the second picture"; exit 1; }
dot 20 60
keys shift+Insert Return alt+x
wait_exit "$editor" 50
editor=
[ "$rc" = 0 ] || problem "the run ended with exit code $rc"

PYTHONDONTWRITEBYTECODE=1 PYTHONPATH=$here python3 - first.gra second.gra <<'PY' || problem "the files' dots are not the picture's and the part pasted"
import sys
from gra_dots import dots
square = {(c, r) for c in range(8, 13) for r in range(8, 13)}
first, second = dots(sys.argv[1]), dots(sys.argv[2])
# Copied from column 5, row 5; put down at column 20, row 60.
pasted = {(20 + c - 5, 60 + r - 5) for c, r in square}
for name, got, want in (('first', first, square), ('second', second, pasted)):
    if got != want:
        print(name, 'missing', sorted(want - got)[:10], 'extra', sorted(got - want)[:10])
        sys.exit(1)
PY
banner=$(head -n 1 editor.out)
want="$banner
Wrote first.gra: 76 x 112 dots, 25 raised.
Wrote second.gra: 76 x 112 dots, 25 raised."
[ "$(tr -d '\r' <editor.out)" = "$want" ] || { problem "the lines of the run:"; cat editor.out; }
[ "$problems" = 0 ] || exit 1
echo "all checks of the editor on several pictures passed"
