#!/bin/bash
# The editor's keys for real work, in a real window under Xvfb with xdotool:
# the status panel read back from screenshots as the settings and the cursor
# change; a stroke of ten widely spaced motion events sets the straight lines
# between them and nothing else; twenty changes of every kind undone one by
# one give the first matrix back byte for byte and redone the last; F2 writes
# what Enter writes and the editor goes on; F10 then Y leaves the file as it
# was with exit code 0 and "Nothing written." on the terminal. The frame, the
# labels, the Exit button and the help window's pages stay as drawn.
# Usage: editor_work.sh <path-to-dudivizi> <fixtures-dir>
set -u

program=$1
here=$(cd "$(dirname "$0")" && pwd)
picture=$here/../../samples/house.bmp
font=$here/../../platform/font8x8.cpp

. "$here/window_lib.bash"
begin_test 1024x768
cp "$picture" pic.bmp
copy_program

# stop_editor: waits for the editor to end; its exit code in $rc.
stop_editor() {
  wait_exit "$editor"
  editor=
}
# drawn_is SHOT WHAT: the labels (pencil, move), the Exit button and the matrix frame as drawn.
as_drawn() {
  [ "$(seen "$1" label | paste -sd';')" = "Pencil|14;Move|9" ] && [ "$(seen "$1" exit)" = 0 ] &&
    [ "$(seen "$1" frame)" = 0 ]
}
drawn_is() {
  shown "$1" as_drawn "$1" && return
  [ "$(seen "$1" label | paste -sd';')" = "Pencil|14;Move|9" ] || problem "$2: labels read '$(seen "$1" label | paste -sd';')'"
  [ "$(seen "$1" exit)" = 0 ] || problem "$2: $(seen "$1" exit) pixels of the Exit button differ"
  [ "$(seen "$1" frame)" = 0 ] || problem "$2: $(seen "$1" frame) pixels of the matrix frame differ"
}
save_as() { save_copy out.gra "$1"; }
# flat_in FILE: a dot of rows 10..100, columns 5..65 that FILE holds flat, found from a new
# place each time.
picks=0
flat_in() {
  picks=$((picks + 1))
  python3 - "$1" "$picks" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()[5:-3].split(b'\r\n')
start = int(sys.argv[2]) * 37
for k in range(61 * 91):
    i = (start + k) % (61 * 91)
    c, r = 5 + i % 61, 10 + i // 61
    ch = data[r // 4][c]
    if ch == 0x20 or not (ch - 0x40) >> (r % 4) & 1:
        print(c, r)
        sys.exit()
print(5, 10)
PY
}
# flat_dot: a dot the editor shows flat, from a save.
flat_dot() {
  save_as pick.gra
  flat_in pick.gra
}

# --- the frame, the labels, the Exit button and the panel as the editor opens ---
start_editor pic.bmp out.gra -g -i -d3
point 450 300  # the pointer off the frame
drawn_is open.png "opened"
panel_is open.png "A4-V 2.5;76 x 112;Darkness;3;Lightness;Auto;Resizing;On;Cursor;1,1;;;;;;F1 Help" "opened"
[ "$(seen open.png panel 3p)" = "Darkness|7" ] || problem "captions are not light grey"

# Each check screenshots the window until it holds (or 30 s have passed):
# the keys before it have then been taken.
keys F5
panel_is f5.png "A4-V 2.5;76 x 112;Darkness;2;Lightness;Auto;Resizing;On;Cursor;1,1;Changed;;;;;F1 Help" "after F5"
keys F6 F6
panel_is f6.png "A4-V 2.5;76 x 112;Darkness;4;Lightness;Auto;Resizing;On;Cursor;1,1;Changed;;;;;F1 Help" "after F6 twice"
keys F7 Right Right Right Down Down
panel_is f7.png "A4-V 2.5;76 x 112;Darkness;4;Lightness;Auto;Resizing;Off;Cursor;4,3;Changed;;;;;F1 Help" "after F7 and arrows"
# The arrows took the pointer with the cursor: off the frame again, now
# that they have all been taken.
point 450 300
drawn_is f7.png "after F5, F6, F7"
# Shift+F5 and Shift+F6: the lightness threshold, from Auto one below 5, then two above.
keys shift+F5
panel_is lighter.png "A4-V 2.5;76 x 112;Darkness;4;Lightness;4;Resizing;Off;Cursor;4,3;Changed;;;;;F1 Help" "after Shift+F5"
keys shift+F6 shift+F6
shows darker.png "6|15" panel 6p || problem "after Shift+F6 twice: the lightness reads $(seen darker.png panel 6p)"
keys F1
shows help.png 0 help || problem "$(seen help.png help) pixels of the help window differ"
# F1 turns the pages; the last one lists the keys of the file and the history.
keys F1 F1
shows help3.png 0 help3 || problem "$(seen help3.png help3) pixels of the help's last page differ"
keys Escape

# --- a stroke of ten widely spaced positions ---
save_as before-stroke.gra
stroke="5,10 20,14 33,30 40,31 60,50 55,70 30,80 10,100 70,105 74,20"
moves=()
for p in $stroke; do
  moves+=(mousemove --window "$window" $(((14 + 4 * ${p%,*}) * scale)) $(((14 + 4 * ${p#*,}) * scale)))
done
xdotool "${moves[@]:0:5}" mousedown 1 "${moves[@]:5}" mouseup 1
save_as after-stroke.gra
shows saved.png "Saved|9" panel 11p || problem "F2: the panel does not say Saved"
PYTHONDONTWRITEBYTECODE=1 PYTHONPATH=$here python3 - before-stroke.gra after-stroke.gra "$stroke" <<'PY' || problem "the stroke set other dots than its lines"
import sys
from gra_dots import dots, line
points = [tuple(map(int, p.split(','))) for p in sys.argv[3].split()]
want = set()
for a, b in zip(points, points[1:]):
    want |= set(line(*a, *b))
before, after = dots(sys.argv[1]), dots(sys.argv[2])
if after != before | want:
    print('missing', sorted(before | want - after)[:8], 'extra', sorted(after - before - want)[:8])
    sys.exit(1)
PY

# --- twenty changes of every kind, undone and redone ---
stroke_from() {  # a stroke from a flat dot six dots right and three down
  read -r c r < <(flat_dot)
  dot "$c" "$r"
  xdotool mousedown 1
  dot $((c + 6)) $((r + 3))
  xdotool mouseup 1
}
click_flat() {
  read -r c r < <(flat_dot)
  dot "$c" "$r"
  xdotool click 1
}
draw_arrow() {  # Draw mode: Right onto a flat dot
  read -r c r < <(flat_dot)
  keys F4
  dot $((c - 1)) "$r"
  keys Right F4
}
letter_on_flat() {  # the letter's dot 1 on a flat dot
  read -r c r < <(flat_dot)
  dot "$c" $((r + 2))
  keys "$1"
}
first=after-stroke.gra
changes=(stroke_from click_flat draw_arrow "letter_on_flat a" "keys BackSpace" "keys Tab" "keys ctrl+Up"
  "keys ctrl+Left" "keys F5" "keys F6" "keys F7" click_flat "keys Tab" stroke_from "keys ctrl+Down"
  "keys ctrl+Right" "keys F7" "letter_on_flat l" click_flat "keys Tab")
for change in "${changes[@]}"; do
  $change
done
save_as last.gra
# shellcheck disable=SC2046
xdotool key --delay 40 $(printf 'ctrl+z %.0s' $(seq 20))
save_as undone.gra
cmp -s undone.gra "$first" || problem "twenty changes undone do not give the first matrix"
undone_shown() { [ "$(seen undone.png panel '4p;8p;11p' | paste -sd';')" = "4|15;Off|15;Saved|9" ]; }
shown undone.png undone_shown ||
  problem "undone: the panel reads $(seen undone.png panel '4p;8p;11p' | paste -sd';')"
# shellcheck disable=SC2046
xdotool key --delay 40 $(printf 'ctrl+y shift+ctrl+z %.0s' $(seq 10))
save_as redone.gra
cmp -s redone.gra last.gra || problem "twenty changes redone do not give the last matrix"

# --- F2 writes what Enter writes; F10 then Y leaves the file as it was ---
save_as f2.gra
keys Return
stop_editor
[ "$rc" = 0 ] || problem "Enter: exit code $rc"
cmp -s out.gra f2.gra || problem "Enter wrote another file than F2"

before=$(sha256sum out.gra)
read -r c r < <(flat_in out.gra)
start_editor out.gra -i
dot "$c" "$r"
xdotool click 1
keys F10
asking() { [ "$(seen asking.png panel 12,15p | cut -d'|' -f1 | paste -sd' ')" = "Leave without writing? Y/N" ]; }
shown asking.png asking || problem "F10 does not ask: $(seen asking.png panel 12,15p | paste -sd' ')"
keys y
stop_editor
[ "$rc" = 0 ] || problem "F10, Y: exit code $rc"
[ "$(sha256sum out.gra)" = "$before" ] || problem "F10, Y: the output file changed"
[ "$(tail -n 1 editor.out)" = "Nothing written." ] || problem "F10, Y: the terminal's last line is '$(tail -n 1 editor.out)'"

# Nothing changed: F10 leaves at once.
start_editor out.gra -i
keys F10
stop_editor
[ "$rc" = 0 ] || problem "F10 unchanged: exit code $rc"
[ "$(sha256sum out.gra)" = "$before" ] || problem "F10 unchanged: the output file changed"

[ "$problems" = 0 ] || exit 1
echo "editor work: all checks passed"
