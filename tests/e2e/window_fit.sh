#!/bin/bash
# A window of any size under Xvfb: resized to more than twice the screen it
# shows the screen at scale 2, centred in black; resized below the screen's
# size, smoothly scaled down to fit. In both, clicks raise the dot shown under
# the pointer, and a resize keeps a resting host pointer under the pointer as
# drawn. F11 fills the desktop and gives the window back (under a window
# manager, which full screen needs). Usage: window_fit.sh <path-to-dudivizi> <fixtures-dir>
set -u

program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/window_lib.bash"
begin_test 1400x1100

xdotool mousemove 5 5
"$program" fit.gra -g -i -s1 >editor.out 2>editor.err </dev/null &
editor=$!
window=$(wait_window "fit.gra - Dudivizi")
[ -n "$window" ] || { cat editor.out editor.err; problem "no window titled 'fit.gra - Dudivizi'"; exit 1; }
xdotool windowfocus --sync "$window" 2>/dev/null
# The first position the window learns is where the pointer was found, not a
# movement; the moves after it are the user's.
xdotool mousemove --window "$window" 300 300
sleep 0.3

# resize W H: the window's size, once it has taken it.
resize() {
  xdotool windowsize --sync "$window" "$1" "$2"
  sleep 0.4
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
  [ "$WIDTH x $HEIGHT" = "$1 x $2" ] || problem "resized to $WIDTH x $HEIGHT, asked for $1 x $2"
}
# shown_at SHOT WX WY COLOUR WHAT: the screenshot's pixel at window pixel (WX, WY).
shown_at() {
  local got
  got=$(convert "$1" -crop "1x1+$2+$3" +repage txt:- | sed -n 's/.* \(#[0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F)
  [ "$got" = "$4" ] || problem "$5: window pixel ($2, $3) is $got, expected $4"
}
clicks=()
# click WX WY...: left clicks at window pixels, kept for the check of the file.
click() {
  while [ $# -ge 2 ]; do
    xdotool mousemove --window "$window" "$1" "$2" sleep 0.05 click 1 sleep 0.05
    clicks+=("$WIDTH $HEIGHT $1 $2")
    shift 2
  done
}

# 1300 x 1000: scale 2 at (10, 20), black around it. Screen pixel (x, y) is
# window pixel (10 + 2x + 1, 20 + 2y + 1).
resize 1300 1000
import -window "$window" big.png || problem "no screenshot"
for spot in "4 500 left" "1295 500 right" "650 10 top" "650 990 bottom"; do
  read -r x y side <<<"$spot"
  shown_at big.png "$x" "$y" "#000000" "the border on the $side"
done
for spot in "559 449 #FFFFFF the Exit button's white corner" "639 449 #555555 its dark corner" \
            "561 451 #AAAAAA its face" "558 449 #000000 black beside it" \
            "6 6 #FFFFFF the matrix frame's corner" "5 5 #000000 black outside the frame"; do
  read -r x y colour what <<<"$spot"
  shown_at big.png $((10 + 2 * x + 1)) $((20 + 2 * y + 1)) "$colour" "$what"
done
# Dot column 5 spans screen columns 32..35, window columns 74..81.
click 81 101 82 102 333 555 600 900

# A resize moves the screen under a resting pointer: the host pointer is put
# back under the pointer as drawn, here screen pixel (45, 40).
xdotool mousemove --window "$window" 100 100
sleep 0.2
# 480 x 400: scaled by 3/4 to 480 x 360 at (0, 20).
resize 480 400
eval "$(xdotool getmouselocation --shell | grep -E '^(X|Y)=')"
at="$X $Y"
eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y)=')"
[ "$(( ${at% *} - X )) $(( ${at#* } - Y ))" = "34 50" ] ||
  problem "after the resize the host pointer is at window pixel ($(( ${at% *} - X )), $(( ${at#* } - Y ))), expected (34, 50) under the pointer drawn at (45, 40)"
import -window "$window" small.png || problem "no screenshot"
shown_at small.png 240 5 "#000000" "the border above"
shown_at small.png 240 395 "#000000" "the border below"
shown_at small.png 422 360 "#AAAAAA" "the Exit button's face"
click 50 100 51 100 200 300

# F11: the whole desktop (there, scale 2 at (60, 70)), and back.
if command -v evilwm >/dev/null; then
  evilwm -fn fixed >wm.log 2>&1 &
  wm=$!
  sleep 0.5
  xdotool windowfocus --sync "$window" 2>/dev/null
  xdotool key F11
  sleep 0.6
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
  if [ "$WIDTH x $HEIGHT" = "1400 x 1100" ]; then
    import -window "$window" full.png || problem "no screenshot"
    shown_at full.png 30 550 "#000000" "the border in full screen"
    shown_at full.png $((60 + 2 * 561 + 1)) $((70 + 2 * 451 + 1)) "#AAAAAA" "the Exit button's face in full screen"
    click 300 500
  else
    problem "F11 gave a window of $WIDTH x $HEIGHT, not the desktop's 1400 x 1100"
  fi
  xdotool key F11
  sleep 0.6
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
  [ "$WIDTH" -lt 1400 ] || problem "a second F11 left the window at $WIDTH x $HEIGHT"
else
  echo "no window manager (evilwm): full screen not tried"
fi

xdotool key Return
wait "$editor" || problem "exit code $?"
editor=

# The dot under each click: the screen pixel under the window pixel's centre,
# with the screen as large as fits (a whole scale when one does), centred; on
# the paper of 76 x 112 dots a dot is 4 pixels square, the first at (12, 12).
printf '%s\n' "${clicks[@]}" | /usr/bin/python3 -c '
import sys
for line in sys.stdin:
    w, h, x, y = map(int, line.split())
    s = min(w // 640, h // 480) or min(w / 640, h / 480)
    dw, dh = round(640 * s), round(480 * s)
    sx, sy = (x - (w - dw) // 2 + 0.5) * 640 / dw, (y - (h - dh) // 2 + 0.5) * 480 / dh
    print(int(sy - 12) // 4, int(sx - 12) // 4)
' | sort -u -n -k1,1 -k2,2 >expected.dots
raised_dots fit.gra | sort -n -k1,1 -k2,2 >got.dots
cmp -s expected.dots got.dots ||
  problem "the clicks raised other dots: expected $(tr '\n' ';' <expected.dots) got $(tr '\n' ';' <got.dots)"

[ "$problems" = 0 ] || exit 1
echo "window fit: all checks passed"
