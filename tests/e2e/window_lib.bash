# Shared by the window tests: the tools they need, and a private X server.
# Sourced, not run. Callers set $work (a scratch folder, or begin_test does)
# before start_xvfb and call stop_xvfb from their exit trap.

# Xvfb, xdotool and ImageMagick; installed when missing and running as root.
# Skips the test (77) when they cannot be had.
need_window_tools() {
  local have='command -v Xvfb && command -v xdotool && command -v import && command -v convert'
  if ! eval "$have" >/dev/null && [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y xvfb xdotool imagemagick >/dev/null 2>&1
  fi
  eval "$have" >/dev/null || { echo "SKIP: Xvfb, xdotool or ImageMagick cannot be had"; exit 77; }
  # Under the sanitizers: the desktop libraries SDL loads (D-Bus, the X client)
  # keep allocations to the end; the leak check is the unit tests' business.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# begin_test WIDTHxHEIGHT: the tools, a scratch folder ($work, made the
# current one), the count of problems and problem(), a desktop of that size
# for the program alone; on exit the editor ($editor) and the window manager
# ($wm) are ended, the X server stopped and the folder removed.
begin_test() {
  need_window_tools
  work=$(mktemp -d)
  problems=0
  editor=
  wm=
  trap end_test EXIT
  start_xvfb "$1"
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
  cd "$work" || exit 1
}
problem() {
  echo "FAIL: $*"
  problems=$((problems + 1))
}
end_test() {
  [ -n "$editor" ] && kill "$editor" 2>/dev/null
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  stop_xvfb
  rm -rf "$work"
}

xvfb_pid=
# start_xvfb WIDTHxHEIGHT: a desktop of that size on a free display (Xvfb picks
# the number and tells it through a pipe); exports DISPLAY once it answers.
# Without -noreset the server starts afresh whenever its last client leaves,
# and a pointer that xdotool moved with no window open goes back to the middle.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "SKIP: Xvfb did not start"; exit 77; }
  export DISPLAY=:$(head -1 "$work/display")
  for _ in $(seq 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
  done
}

stop_xvfb() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  xvfb_pid=
}

# raised_dots FILE: the raised dots of a .gra file, one "row column" a line.
raised_dots() {
  /usr/bin/python3 - "$1" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
assert data[:5] == b'\x1b\x35\x00\x1b\x07' and data[-3:] == b'\x1b\x06\x1a', 'not a braille graphic'
for k, line in enumerate(data[5:-3].split(b'\r\n')[:-1]):
    for c, ch in enumerate(line):
        for j in range(4):
            if ch != 0x20 and (ch - 0x40) >> j & 1:
                print(4 * k + j, c)
PY
}

# wait_window TITLE: the id of the window with that exact title, once it shows
# (empty after ten seconds).
wait_window() {
  local id=
  for _ in $(seq 100); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  echo "$id"
}

# A failed check: said, and counted in failures.
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Waits up to $2 tenths of a second for process $1 to end; false while it runs.
wait_gone() {
  local _
  for _ in $(seq "$2"); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$1" 2>/dev/null
}

# Waits up to $2 tenths of a second for process $1 to end; its exit code in $rc.
wait_exit() {
  wait_gone "$1" "$2"
  rc=0
  wait "$1" || rc=$?
}

# open_window TITLE: waits for the program's window with that exact title,
# focuses it and sets $window, its place $X $Y and $scale, the window's
# pixels per screen pixel. Fails when no window opens.
open_window() {
  window=$(wait_window "$1")
  [ -n "$window" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  scale=$((WIDTH / 640))
  [ "$scale" -ge 1 ] || return 1
  xdotool windowfocus --sync "$window" 2>/dev/null
  sleep 0.5
}

# shot FILE: a screenshot of the window, once what was sent has been drawn.
shot() {
  sleep "${shot_wait:-0.6}"
  # import waits for ever on a window that has gone.
  timeout 10 import -window "$window" "$1" || problem "no screenshot $1"
}

# point X Y: the pointer onto screen pixel (X, Y) of the window.
point() { xdotool mousemove --window "$window" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)); }

# --- the editor on out.gra at the paper 76 x 112 (-s1), for the tests of its
# keys; they set $here (tests/e2e) and $font (platform/font8x8.cpp) ---

# start_editor ARGS...: the editor on out.gra in the background, its window open.
start_editor() {
  ./dudivizi "$@" >editor.out 2>editor.err </dev/null &
  editor=$!
  open_window 'out.gra - Dudivizi' || { cat editor.out editor.err; problem "no editor window for $*"; exit 1; }
}
# seen SHOT KIND [SED]: what a screenshot shows (see screen_reading.py), read once a shot:
# its fields of that kind (panel, label, exit, frame), line by line, or the lines SED prints.
seen() {
  [ -s "$1.txt" ] || python3 "$here/screen_reading.py" "$font" "$1" "$scale" 321 465 >"$1.txt"
  grep "^$2|" "$1.txt" | cut -d'|' -f2- | sed -n "${3:-p}"
}
# panel_is SHOT LINES WHAT: the panel's texts, joined by ';', as expected.
panel_is() {
  local got
  got=$(seen "$1" panel | cut -d'|' -f1 | paste -sd';')
  [ "$got" = "$2" ] || problem "$3: the panel reads '$got', expected '$2'"
}
# Paper 76 x 112 at pitch 4: dot (c, r) is centred at (14 + 4c, 14 + 4r).
dot() { point $((14 + 4 * $1)) $((14 + 4 * $2)); }
keys() { xdotool key --delay 30 "$@"; sleep 0.1; }

# save_copy OUTPUT NAME: F2 in the editor, and the file it wrote to OUTPUT kept
# as NAME once it is in place (every save puts a new file there: its inode and
# change time are new).
save_copy() {
  local old
  old=$(stat -c '%i %z' "$1" 2>/dev/null)
  xdotool key F2
  for _ in $(seq 100); do
    [ "$(stat -c '%i %z' "$1" 2>/dev/null)" != "$old" ] && break
    sleep 0.05
  done
  cp "$1" "$2"
}
