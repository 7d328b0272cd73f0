#!/bin/bash
# The editor as a user meets it, in a real window under Xvfb: a picture is
# opened in the editor, a dot is drawn with the mouse, the picture is reread
# darker (F5), inverted (Ctrl+I), a braille letter is typed, the help window
# is opened (F1) and closed by a key, a fast stroke is drawn, and Enter leaves. Screenshots are
# checked at chosen pixels and the written .gra file against the dots these
# steps must give. Usage: editor_window.sh <path-to-dudivizi> <fixtures-dir>
set -u

program=$1
here=$(cd "$(dirname "$0")" && pwd)
picture=$here/../../samples/house.bmp

. "$here/window_lib.bash"
# A desktop of 1024 x 768 shows the window at scale 1.
begin_test 1024x768
cp "$picture" pic.bmp
copy_program
# The same picture converted in batch, darker by one step, as the reference.
./dudivizi pic.bmp ref.gra -i -d2 >/dev/null </dev/null || problem "batch conversion failed"

./dudivizi pic.bmp out.gra -g -i -d3 >editor.out 2>editor.err </dev/null &
editor=$!
open_window 'out.gra - Dudivizi' || { cat editor.out editor.err; problem "the editor window did not open"; exit 1; }

# expect SHOT "X Y COLOUR WHAT"...: screenshots until every screen pixel
# given has its colour (what was sent is then drawn); each that has not after
# the wait is a problem.
expect() {
  local file=$1 check x y colour what
  shift
  local wanted=()
  for check in "$@"; do
    read -r x y colour what <<<"$check"
    wanted+=("$x" "$y" "$colour")
  done
  shown "$file" pixels_are "$file" "${wanted[@]}" && return
  for check in "$@"; do
    read -r x y colour what <<<"$check"
    [ "$(pixel "$file" "$x" "$y")" = "$colour" ] || problem "$what: pixel ($x, $y) is $(pixel "$file" "$x" "$y"), expected $colour"
  done
}

# Paper 76 x 112 at pitch 4: dot (c, r) is centred at (14 + 4c, 14 + 4r), a circle of radius 1.
# A dot that the darkness-3 conversion leaves flat, found from a batch run.
./dudivizi pic.bmp d3.gra -i -d3 >/dev/null </dev/null
read -r col row < <(python3 - d3.gra <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()[5:-3].split(b'\r\n')
for r in range(20, 100):
    for c in range(10, 60):
        ch = data[r // 4][c]
        if ch == 0x20 or not (ch - 0x40) >> (r % 4) & 1:
            print(c, r); sys.exit()
print(10, 20)
PY
)
cx=$((14 + 4 * col)); cy=$((14 + 4 * row))
point "$cx" "$cy"
xdotool click 1
expect drawn.png "$cx $((cy + 1)) #FFFF55 the drawn dot ($col, $row), yellow" \
  "$((cx + 1)) $cy #FFFF55 the drawn dot's right edge" \
  "6 6 #FFFFFF the matrix frame's corner" \
  "321 465 #FFFFFF the matrix frame's far corner" \
  "561 451 #AAAAAA the Exit button's face" \
  "639 449 #555555 the Exit button's dark corner"

xdotool key F5 ctrl+i g
# The pointer followed the cursor 3 columns on once the letter was typed.
pointer_at() {
  read -r px py < <(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' ')
  [ $(((px - X) / scale)) = $((cx + 12)) ] && [ $(((py - Y) / scale)) = "$cy" ]
}
waits_for pointer_at || problem "pointer at x $((px - X)) after the letter, expected the cursor's dot at $((cx + 12))"
# The letter g (dots 1 2 4 5) raised in the cell whose dot 3 is the drawn dot:
# what the editor shows once it has drawn all three keys.
expect typed.png "$cx $((cy - 8 + 1)) #FFFF55 the letter's dot 1" "$cx $((cy - 4 + 1)) #FFFF55 the letter's dot 2" \
  "$((cx + 4)) $((cy - 8 + 1)) #FFFF55 the letter's dot 4" "$((cx + 4)) $((cy - 4 + 1)) #FFFF55 the letter's dot 5"

xdotool key F1
expect help.png "138 109 #FFFFFF the help window's white corner" \
  "500 395 #555555 the help window's dark corner" \
  "140 111 #AAAAAA the help window's panel" \
  "141 131 #AAAAAA the panel left of the text"
xdotool key Escape
# Under the window lay the matrix: it is back, pixel for pixel.
convert typed.png -crop 363x287+138+109 +repage a.png
under_help() {
  convert closed.png -crop 363x287+138+109 +repage b.png
  differ=$(compare -metric AE a.png b.png null: 2>&1)
  [ "$differ" = 0 ]
}
shown closed.png under_help || problem "the screen under the help window differs in $differ pixels"

# A fast stroke: one reported position per dot of row 100, columns 30 to 69,
# sent without pauses; every one of them must be drawn.
stroke=(mousemove --window "$window" $(((14 + 4 * 30) * scale)) $(((14 + 4 * 100) * scale)) mousedown 1)
for c in $(seq 31 69); do
  stroke+=(mousemove --window "$window" $(((14 + 4 * c) * scale)) $(((14 + 4 * 100) * scale)))
done
xdotool "${stroke[@]}" mouseup 1
xdotool key Return
wait_exit "$editor"
editor=
[ "$rc" = 0 ] || { cat editor.out editor.err; problem "the editor ended with exit code $rc"; }

# Expected: the darker conversion, inverted, and the letter g (dots 1 2 4 5)
# raised in the cell whose dot 3 is the drawn dot, and the stroke's dots.
python3 - ref.gra out.gra raradezi.zaz "$col" "$row" <<'PY' || problem "the written file differs"
import sys
ref, out, table, col, row = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
W, H = 76, 112
def dots(name):
    data = open(name, 'rb').read()
    assert data[:5] == b'\x1b\x35\x00\x1b\x07' and data[-3:] == b'\x1b\x06\x1a', name
    lines = data[5:-3].split(b'\r\n')[:-1]
    assert len(lines) == H // 4 and all(len(l) == W for l in lines), name
    return {(c, 4 * k + j) for k, l in enumerate(lines) for c, ch in enumerate(l)
            for j in range(4) if ch != 0x20 and (ch - 0x40) >> j & 1}
pattern = int(open(table, 'rb').read().split(b'\r\n')[ord('g')])
want = {(c, r) for r in range(H) for c in range(W)} - dots(ref)
places = [(0, -2), (0, -1), (0, 0), (1, -2), (1, -1), (1, 0)]
for bit, (dc, dr) in enumerate(places):
    if pattern >> bit & 1:
        want.add((col + dc, row + dr))
want |= {(c, 100) for c in range(30, 70)}
got = dots(out)
if got != want:
    print('missing', sorted(want - got)[:10], 'extra', sorted(got - want)[:10])
    sys.exit(1)
PY

[ "$problems" = 0 ] || exit 1
echo "editor window: all checks passed"
