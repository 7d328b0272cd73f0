#!/bin/bash
# The editor's drawing tools in a real window under Xvfb, driven with xdotool
# as a user would: on an empty sheet a rectangle, an ellipse and a dashed line
# are dragged, the rectangle is filled with dense dots, a corner of it is
# selected, copied, pasted elsewhere, flipped and put down; the file written
# then holds exactly the dots a plain model of the tools gives, and five
# Ctrl+Z give back the first file byte for byte.
# Usage: editor_tools.sh <path-to-dudivizi> <fixtures-dir>
set -u

program=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/window_lib.bash"
begin_test 1024x768
shot_wait=0.3
copy_program

./dudivizi new.gra -i >editor.out 2>editor.err </dev/null &
editor=$!
open_window 'new.gra - Dudivizi' || { cat editor.out editor.err; problem "no editor window"; exit 1; }

# drag C0 R0 C1 R1: the left button down on one dot, through a dot between, up on the other.
drag() {
  dot "$1" "$2"
  xdotool mousedown 1
  dot $((($1 + $3) / 2)) $((($2 + $4) / 2))
  dot "$3" "$4"
  sleep 0.1
  xdotool mouseup 1
  sleep 0.2
}
save_as() { save_copy new.gra "$1"; }

save_as first.gra
keys alt+r
drag 5 5 30 25
keys alt+e
drag 40 5 70 35
keys alt+l alt+d
drag 5 40 60 40
keys alt+f alt+1
dot 15 15
xdotool click 1
sleep 0.2
keys alt+s
drag 5 5 17 15
keys ctrl+Insert
dot 20 60
keys shift+Insert alt+h
shot floating.png
keys Return
save_as drawn.gra
shot drawn.png

PYTHONDONTWRITEBYTECODE=1 PYTHONPATH=$here python3 - drawn.gra <<'PY' || problem "the file's dots are not those of the tools"
import sys
from gra_dots import dots, line

def rectangle(c0, r0, c1, r1):
    return set(line(c0, r0, c1, r0) + line(c1, r0, c1, r1) + line(c1, r1, c0, r1) + line(c0, r1, c0, r0))

def ellipse(c0, r0, c1, r1):
    # In half dots from the centre: a quarter walked a column at a time where
    # the curve is flatter than the diagonal and a row at a time where it is
    # steeper, each time to the nearer of two dots, then mirrored.
    a, b = c1 - c0, r1 - r0
    f = lambda x, y: b * b * x * x + a * a * y * y - a * a * b * b
    x, y, low = a % 2, b, b % 2
    quarter = [(x, y)]
    while x + 2 <= a and (x + 2) ** 2 * (a * a + b * b) <= a ** 4:
        x += 2
        if y - 2 >= low and f(x, y - 1) > 0:
            y -= 2
        quarter.append((x, y))
    while y - 2 >= low:
        y -= 2
        if x + 2 <= a and f(x + 1, y) < 0:
            x += 2
        quarter.append((x, y))
    while x + 2 <= a:
        x += 2
        quarter.append((x, y))
    return {((c0 + c1 + sx * x) // 2, (r0 + r1 - sy * y) // 2) for x, y in quarter for sx in (1, -1) for sy in (1, -1)}

want = rectangle(5, 5, 30, 25) | ellipse(40, 5, 70, 35)
want |= {p for i, p in enumerate(line(5, 40, 60, 40)) if i % 5 < 3}  # dashed: three on, two off
# The fill: inside the rectangle, dense dots (2 x 2 every fourth column and
# row of the paper), one empty dot along the outline.
want |= {(c, r) for c in range(7, 29) for r in range(7, 24) if c % 4 < 2 and r % 4 < 2}
# Columns 5..17, rows 5..15 copied, flipped left to right, put down at 20, 60.
part = {(c - 5, r - 5) for c, r in want if 5 <= c <= 17 and 5 <= r <= 15}
want |= {(20 + 12 - c, 60 + r) for c, r in part}
got = dots(sys.argv[1])
if got != want:
    print('missing', sorted(want - got)[:10], 'extra', sorted(got - want)[:10])
    sys.exit(1)
PY

# Five changes: three shapes, the fill and the part put down.
# shellcheck disable=SC2046
xdotool key --delay 40 $(printf 'ctrl+z %.0s' $(seq 5))
sleep 0.2
save_as undone.gra
cmp -s undone.gra first.gra || problem "five Ctrl+Z do not give the first file back"
keys alt+x
wait_exit "$editor" 50
editor=
[ "$rc" = 0 ] || problem "the editor ended with exit code $rc"
cmp -s new.gra first.gra || problem "the file written on leaving is not the first one"
[ "$problems" = 0 ] || exit 1
echo "all drawing tools' checks passed"
