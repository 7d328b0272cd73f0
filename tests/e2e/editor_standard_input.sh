#!/bin/bash
# The editor on a picture that comes on standard input, in a real window
# under Xvfb: its keys come from the window, so they work while standard
# input holds the picture. Shift+F6 reads the picture again at another
# lightness (from the copy of standard input, opened anew) and Enter writes
# what a batch run at that lightness writes; a braille graphic on standard
# input opens the editor on its dots, the options form skipped. The copy
# leaves nothing in $TMPDIR.
# Usage: editor_standard_input.sh <path-to-dudivizi> [<fixtures-dir>]
set -u

program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)

. "$here/window_lib.bash"
begin_test 1024x768
cp "$program" dudivizi
cp "$here/../../app/raradezi.zaz" .
for module in "$(dirname "$program")"/dudivizi-*.so; do cp "$module" .; done
mkdir tmp
export TMPDIR=$work/tmp

# A PNG of every grey (-t6 raises more dots than -t5), read by the picture
# module, which opens the copy by its name.
convert -size 120x80 gradient:black-white grad.png
"$program" grad.png plain.gra -i >/dev/null 2>&1 </dev/null || problem "no graphic at -t5"
"$program" grad.png ref.gra -i -t6 >/dev/null 2>&1 </dev/null || problem "no reference graphic"
cmp -s plain.gra ref.gra && problem "the gradient is the same at -t5 and -t6"
cat grad.png | ./dudivizi - out.gra -g -i >editor.out 2>editor.err &
editor=$!
open_window 'out.gra - Dudivizi' || { cat editor.out editor.err; problem "no editor window"; exit 1; }
keys shift+F6
shot lighter.png
keys Return
wait_exit "$editor" 100
editor=
[ "$rc" = 0 ] || problem "picture on standard input, Shift+F6, Enter: exit code $rc"
cmp -s out.gra ref.gra || problem "after Shift+F6 the graphic is not that of -t6"

# A braille graphic on standard input, without -i: the editor on its dots.
cat ref.gra | ./dudivizi - again.gra >editor.out 2>editor.err &
editor=$!
open_window 'again.gra - Dudivizi' || { cat editor.out editor.err; problem "no editor window for a graphic"; exit 1; }
keys Return
wait_exit "$editor" 100
editor=
[ "$rc" = 0 ] || problem "graphic on standard input, Enter: exit code $rc"
cmp -s again.gra ref.gra || problem "the graphic from standard input is not written back as it came"
grep -q "the options form .* is skipped" editor.err || problem "the skipped form is not said: $(cat editor.err)"

[ -z "$(ls -A tmp)" ] || problem "left in \$TMPDIR: $(ls -A tmp)"
[ "$problems" = 0 ] || exit 1
echo "editor on standard input: all checks passed"
