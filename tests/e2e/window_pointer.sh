#!/bin/bash
# The pointer in a real window under Xvfb: the editor starts with the pointer
# and the keyboard cursor on the first dot wherever the host mouse rests, and
# bursts of arrow keys sent without pauses move the cursor by exactly as many
# dots, with the mouse over the window (where the program moves the host
# pointer after every step) and away from it. The window's title names the
# file. Usage: window_pointer.sh <path-to-dudivizi> <fixtures-dir>
set -u

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/window_lib.bash"
# 1024 x 768: the window at scale 1, centred, its top-left corner at (192, 144).
begin_test 1024x768
mkdir drawings

# edit NAME KEYS...: opens a new drawing of A4 horizontal at 2.5 mm (101 x
# 80 dots) in the editor, sends each KEYS argument as one burst (xdotool key
# words, no delay within a burst), leaves with Enter and lists the raised dots.
edit() {
  local name=$1
  shift
  rm -f "drawings/$name"
  "$program" "drawings/$name" -g -i -s4 >editor.out 2>editor.err </dev/null &
  editor=$!
  if ! open_window "$name - Dudivizi"; then
    problem "no window titled '$name - Dudivizi' drawn: $(xdotool search --name Dudivizi getwindowname 2>&1)"
    kill "$editor"
    editor=
    : >"$name.dots"
    return
  fi
  # The bursts a moment apart, as a user's; what comes out depends only on
  # their order, which the window keeps.
  for burst in "$@"; do
    # shellcheck disable=SC2086
    xdotool key --delay 0 $burst
    sleep 0.1
  done
  xdotool key Return
  wait_exit "$editor"
  [ "$rc" = 0 ] || problem "$name: exit code $rc"
  editor=
  raised_dots "drawings/$name" | sort -n -k1,1 -k2,2 >"$name.dots"
}

# park X Y: the host mouse rests at (X, Y) of the desktop.
park() {
  xdotool mousemove "$1" "$2"
  [ "$(xdotool getmouselocation | cut -d' ' -f1-2)" = "x:$1 y:$2" ] || problem "the mouse did not go to ($1, $2)"
}

# The mouse rests over the window (at its pixel (400, 300)) as it opens.
park 592 444
edit start.gra "F4 Right"
[ "$(cat start.gra.dots)" = "0 1" ] || problem "mouse over the window at the start: F4, Right raised '$(tr '\n' ';' <start.gra.dots)', expected dot (row 0, column 1)"

# Ten runs: in Draw mode 30 Right keys raise columns 1..30 of a row; then in
# Move mode Down and 30 Left keys return to column 0 of the next row.
rights=$(printf 'Right %.0s' $(seq 30))
lefts=$(printf 'Left %.0s' $(seq 30))
runs=("F4")
for _ in $(seq 10); do runs+=("$rights" "F4 Down $lefts F4"); done
for row in $(seq 0 9); do for column in $(seq 1 30); do echo "$row $column"; done; done >expected.dots
for place in "over:692 444" "away:5 5"; do
  where=${place%%:*}
  read -r x y <<<"${place#*:}"
  park "$x" "$y"
  edit "burst-$where.gra" "${runs[@]}"
  if ! cmp -s expected.dots "burst-$where.gra.dots"; then
    problem "bursts with the mouse $where the window: rows and columns raised differ: $(diff expected.dots "burst-$where.gra.dots" | grep '^[<>]' | head -5 | tr '\n' ';')"
  fi
done

[ "$problems" = 0 ] || exit 1
echo "window pointer: all checks passed"
