#!/bin/bash
# The label tool in a real window under Xvfb with xdotool: Alt+T or its
# button on the tool bar, a click where the first cell's dot 3 goes, a line typed in the panel, Enter; the
# written file is the picture's conversion with that label as liblouis'
# Python binding translates it (tests/reference/labelled_gra.py), byte for
# byte. A label that does not fit is refused with the reason in the panel
# and in full in a window that a key closes, Esc drops the line, and one
# undo takes a placed label away. With a German or a Slovenian keyboard
# layout the line takes the letters the layout types (z, ü, ß; č, š, ž).
# Labels of the command line are on the drawing the editor opens with.
# Usage: editor_labels.sh <path-to-dudivizi> <fixtures-dir>
set -u

program=$1
here=$(cd "$(dirname "$0")" && pwd)
font=$here/../../platform/font8x8.cpp
/usr/bin/python3 -c 'import louis' 2>/dev/null || { echo "SKIP: no python3-louis"; exit 77; }

. "$here/window_lib.bash"
begin_test 1024x768
shot_wait=0.3
build=$(dirname "$program")
cp "$here/../../samples/house.bmp" pic.bmp
cp "$program" dudivizi
cp "$here/../../app/raradezi.zaz" "$build/dudivizi-window.so" "$build/dudivizi-braille.so" .
export LC_ALL=C  # the labels in en-ueb-g1.ctb

click() { dot "$1" "$2"; xdotool click 1; sleep 0.1; }
typed() { xdotool type --delay 40 "$1"; sleep 0.1; }

./dudivizi pic.bmp base.gra -i >/dev/null </dev/null || problem "the conversion without labels failed"

start_editor pic.bmp out.gra -g -i
# Too long where it starts: eight cells from column 61 run off the paper.
keys alt+t
click 60 10
typed "Kitchen"
keys Return
shot refused.png
panel_is refused.png "A4-V 2.5;76 x 112;Darkness;3;Lightness;Auto;Resizing;On;Cursor;61,11;;Label;Kitchen_;Does not;fit;F1 Help" \
  "a label off the paper"
got=$(seen refused.png message | paste -sd';')
[ "$got" = 'Label "Kitchen" does not fit on the paper of 76 x 112;dots: its 8 cells need columns 61 to 83, rows 9 to 11.' ] ||
  problem "the window with the whole reason reads '$got'"
keys Escape
shot closed.png
[ -z "$(seen closed.png message)" ] || problem "the window stays after a key"
panel_is closed.png "A4-V 2.5;76 x 112;Darkness;3;Lightness;Auto;Resizing;On;Cursor;61,11;;Label;Kitchen_;Does not;fit;F1 Help" \
  "the key that closes the window does nothing else"
keys Escape
shot dropped.png
panel_is dropped.png "A4-V 2.5;76 x 112;Darkness;3;Lightness;Auto;Resizing;On;Cursor;61,11;;Label;;;;F1 Help" "after Esc"
# By the tool bar's Label button this time; placed, undone, placed again:
# the file holds it once.
point 603 380
xdotool click 1
sleep 0.1
click 5 100
typed "Room 12"
shot typing.png
panel_is typing.png "A4-V 2.5;76 x 112;Darkness;3;Lightness;Auto;Resizing;On;Cursor;6,101;;Label;Room 12_;Enter:put;Esc: drop;F1 Help" \
  "typing"
keys Return ctrl+z
shot undone.png
panel_is undone.png "A4-V 2.5;76 x 112;Darkness;3;Lightness;Auto;Resizing;On;Cursor;6,101;;Label;;;;F1 Help" "placed and undone"
keys ctrl+y
shot placed.png
panel_is placed.png "A4-V 2.5;76 x 112;Darkness;3;Lightness;Auto;Resizing;On;Cursor;6,101;Changed;Label;;;;F1 Help" "placed again"
keys Return
wait_exit "$editor" 100
editor=
[ "$rc" = 0 ] || problem "the editor ended with $rc: $(cat editor.out editor.err)"

# Dot 3 of the first cell at column 6, row 101 (from 1): dot 1 two rows up.
/usr/bin/python3 "$here/../reference/labelled_gra.py" base.gra 76 112 1 '[[6,99,"en-ueb-g1.ctb","Room 12"]]' >want.gra
cmp want.gra out.gra || problem "the written file is not the conversion with the label"
# The same label from the command line gives the same file.
./dudivizi pic.bmp batch.gra -i --label "6,99:Room 12" >/dev/null </dev/null
cmp batch.gra out.gra || problem "the label tool and --label differ"

# Labels of the command line are on the drawing the editor opens with; left
# with Enter, the file is the batch run's.
rm -f out.gra
./dudivizi pic.bmp batch.gra -i --title "My house" --label "10,84:Door 1" >/dev/null </dev/null
start_editor pic.bmp out.gra -g -i --title "My house" --label "10,84:Door 1"
keys Return
wait_exit "$editor" 100
editor=
cmp batch.gra out.gra || problem "the editor opened without the labels of the command line"

# The letters of a keyboard layout: a German one (z is the US y key, ü
# the US [ key, ß the US - key), a Slovenian one (č the US ; key, š the
# US [ key), typed into the line, placed, the editor left with Enter.
layout_label() {  # layout, table, text
  setxkbmap "$1" 2>/dev/null || { problem "no $1 keyboard layout (setxkbmap)"; return; }
  rm -f out.gra
  start_editor pic.bmp out.gra -g -i --braille-table "$2"
  # The window opened under a resting pointer: the first place reported is
  # no movement of the user's, the next one is.
  dot 30 30
  keys alt+t
  click 5 60
  LC_ALL=C.UTF-8 xdotool type --delay 60 "$3"
  keys Return Return
  wait_exit "$editor" 100
  editor=
  [ "$rc" = 0 ] || problem "the editor with the $1 layout ended with $rc: $(cat editor.out editor.err)"
  /usr/bin/python3 "$here/../reference/labelled_gra.py" base.gra 76 112 1 "[[6,59,\"$2\",\"$3\"]]" >want.gra
  cmp -s want.gra out.gra || problem "the $1 layout's letters are not the label's"
}
if command -v setxkbmap >/dev/null; then
  layout_label de de-g2.ctb "Zürich Größe"
  layout_label si sl-si-g1.utb "Čaša in žaba"
  setxkbmap us
else
  echo "no setxkbmap: the keyboard layouts are not tried"
fi

[ "$problems" = 0 ] || exit 1
echo "PASS"
