#!/bin/bash
# The label tool in a real window under Xvfb with xdotool: Alt+T or its
# button on the tool bar, a click where the first cell's dot 3 goes, a line typed in the panel, Enter; the
# written file is the picture's conversion with that label as liblouis'
# Python binding translates it (tests/reference/labelled_gra.py), byte for
# byte. A label that does not fit is refused with the reason in the panel,
# Esc drops the line, and one undo takes a placed label away. Labels of the
# command line are on the drawing the editor opens with.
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

[ "$problems" = 0 ] || exit 1
echo "PASS"
