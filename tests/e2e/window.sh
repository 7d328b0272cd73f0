#!/bin/bash
# The editor's screen in a real window: under Xvfb the window probe (beside
# the program) opens it through StartGraphics; a screenshot shows the frame,
# keys and clicks sent with xdotool arrive as the PC key codes; SIGTERM ends
# the program instead of closing the window; without a display the screen is
# refused. Usage: window.sh <path-to-dudivizi> <fixtures-dir>
set -u

program=$1
probe=$(dirname "$program")/window_probe
if [ ! -x "$probe" ]; then
  echo "no window probe beside $program (built without the window)"
  exit 77
fi

. "$(dirname "$0")/window_lib.bash"
need_window_tools

work=$(mktemp -d)
probe_pid=
cleanup() {
  [ -n "$probe_pid" ] && kill "$probe_pid" 2>/dev/null
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# --- without a display ---
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$probe" 5 2>"$work/nodisplay.err")
rc=$?
[ "$rc" = 1 ] || fail "without a display: exit code $rc, expected 1"
[ "$out" = "This video card is not supported." ] || fail "without a display: output '$out'"

# --- a virtual desktop of 1280 x 1024: the window at scale 2 ---
start_xvfb 1280x1024

start_probe() {
  : >"$work/probe.out"
  "$probe" 30 >"$work/probe.out" 2>"$work/probe.err" &
  probe_pid=$!
  for _ in $(seq 100); do
    grep -q '^ready$' "$work/probe.out" && break
    sleep 0.1
  done
  grep -q '^ready$' "$work/probe.out" || { cat "$work/probe.out" "$work/probe.err"; fail "the window did not open"; exit 1; }
  window=$(xdotool search --name '^Dudivizi$' | head -1)
  [ -n "$window" ] || { fail "no window named Dudivizi"; exit 1; }
}

start_probe
width=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1/p')
height=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\2/p')
scale=$((width / 640))
[ "$scale" -ge 1 ] && [ $((width)) = $((640 * scale)) ] && [ $((height)) = $((480 * scale)) ] ||
  fail "window $width x $height is not a whole-number scale of 640 x 480"
[ "$scale" = 2 ] || fail "scale $scale on a 1280 x 1024 desktop, expected 2"

# The colour of one screen pixel (x, y) of the 640 x 480 picture in a screenshot.
colour_at() {
  convert "$1" -crop "1x1+$(($2 * scale + scale / 2))+$(($3 * scale + scale / 2))" txt:- |
    sed -n 's/.* \(#[0-9A-F]\{6\}\) .*/\1/p'
}
# How many screenshot pixels of a colour lie in a rectangle of the picture.
count_in() {
  convert "$1" -crop "$(($4 * scale))x$(($5 * scale))+$(($2 * scale))+$(($3 * scale))" +repage \
    -format %c histogram:info:- | grep -i "$6" | sed -n 's/^ *\([0-9]*\):.*/\1/p'
}
expect_colour() {
  local got
  got=$(colour_at "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "pixel ($2,$3) is $got, expected $4 ($5)"
}

xdotool mousemove --window "$window" $((100 * scale)) $((300 * scale))
sleep 0.3
import -window "$window" "$work/frame.png" || fail "no screenshot"
expect_colour "$work/frame.png" 639 449 "#555555" "dark grey top-right corner"
expect_colour "$work/frame.png" 559 479 "#555555" "dark grey bottom-left corner"
expect_colour "$work/frame.png" 559 449 "#FFFFFF" "white top-left corner"
expect_colour "$work/frame.png" 560 460 "#FFFFFF" "inner white left edge"
expect_colour "$work/frame.png" 639 479 "#555555" "dark grey bottom-right corner"
expect_colour "$work/frame.png" 638 460 "#555555" "inner dark grey right edge"
expect_colour "$work/frame.png" 561 451 "#AAAAAA" "light grey face"
expect_colour "$work/frame.png" 558 449 "#000000" "black beside the button"
expect_colour "$work/frame.png" 567 457 "#000000" "top-left of the E of Exit"
expect_colour "$work/frame.png" 566 457 "#AAAAAA" "face left of Exit"
expect_colour "$work/frame.png" 300 200 "#000000" "black screen"
# The pencil's tip (column 3, row 15 of the shape, hot spot (3, 16)) inverts black.
expect_colour "$work/frame.png" 100 299 "#FFFFFF" "pencil tip over the frame"
yellow=$(count_in "$work/frame.png" 575 36 48 8 "#FFFF55")
[ "${yellow:-0}" -gt 0 ] || fail "no yellow Pencil label"
blue=$(count_in "$work/frame.png" 583 56 32 8 "#5555FF")
[ "${blue:-0}" -gt 0 ] || fail "no light blue Move label"

# Keys: the PC codes, extended ones as e <scan code>.
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key --delay 40 ctrl+Up ctrl+Down ctrl+Left ctrl+Right F1 F10 shift+Tab x shift+x ctrl+i \
  KP_Home KP_Begin Return Escape BackSpace alt+KP_Home Up alt+p alt+0 Delete shift+Delete ctrl+Insert shift+Insert
xdotool mousemove --window "$window" $((600 * scale)) $((460 * scale)) click 1
sleep 0.3
# Shift alone gives no key, but the shift flags follow it (a drag reads them).
xdotool keydown Shift_L
sleep 0.2
xdotool keyup Shift_L
sleep 0.2
xdotool key alt+x
wait_exit "$probe_pid" 50
probe_pid=
[ "$rc" = 0 ] || fail "Alt+X: exit code $rc"
keys=$(grep -E '^(c|e) ' "$work/probe.out" | tr '\n' ' ')
expected="e 141 e 145 e 115 e 116 e 59 e 68 e 15 c 120 c 88 c 9 e 71 e 76 c 13 c 27 c 8 e 151 e 72 \
e 25 e 129 e 83 e 83 e 146 e 82 e 45 "
[ "$keys" = "$expected" ] || fail "keys: got '$keys', expected '$expected'"
shifts=$(grep '^shift ' "$work/probe.out" | tr '\n' ' ')
[[ "$shifts" == *"shift 2 shift 0 "* ]] || fail "Shift held alone and let go: shift flags '$shifts'"
grep -q '^mouse 600 460 1$' "$work/probe.out" || fail "click at (600, 460) not seen: $(grep mouse "$work/probe.out" | tr '\n' ';')"

# SIGTERM ends the program; it is not taken as the window's close button.
start_probe
kill -TERM "$probe_pid"
for _ in $(seq 30); do
  kill -0 "$probe_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$probe_pid" 2>/dev/null; then
  fail "SIGTERM did not end the program"
else
  wait "$probe_pid"
  rc=$?
  [ "$rc" = 143 ] || fail "SIGTERM: exit code $rc, expected 143"
fi
probe_pid=

[ "$failures" = 0 ] || exit 1
echo "window: all checks passed"
