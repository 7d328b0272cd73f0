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

# Seconds a wait on the screen, a window, a file or a process gives up
# after: long enough for a machine busy with other work, reached only when
# what is waited for never comes.
wait_seconds=${wait_seconds:-30}

# waits_for TEST...: runs the command TEST... every tenth of a second until it
# succeeds; false when it has not after $wait_seconds.
waits_for() {
  local deadline=$((SECONDS + wait_seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

xvfb_pid=
# start_xvfb WIDTHxHEIGHT: a desktop of that size on a free display (Xvfb picks
# the number and tells it through a pipe); exports DISPLAY once it answers.
# Without -noreset the server starts afresh whenever its last client leaves,
# and a pointer that xdotool moved with no window open goes back to the middle.
# The program under test, its letter table and its window module, copied
# into the test's folder (the tests run ./dudivizi from there).
copy_program() {
  cp "$program" dudivizi
  cp "$here/../../app/raradezi.zaz" .
  cp "$(dirname "$program")/dudivizi-window.so" . 2>/dev/null || true
}

start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  waits_for test -s "$work/display" || { cat "$work/xvfb.log"; echo "SKIP: Xvfb did not start"; exit 77; }
  export DISPLAY=:$(head -1 "$work/display")
  waits_for xdotool getmouselocation >/dev/null 2>&1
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

# window_titled TITLE: the id of the window with that exact title; false while
# there is none.
window_titled() { xdotool search --name "^$1\$" 2>/dev/null | head -1 | grep .; }

# wait_window TITLE: the id of the window with that exact title, once it shows
# (empty after $wait_seconds).
wait_window() { waits_for window_titled "$1"; }

# A failed check: said, and counted in failures.
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# gone PID: the process has ended.
gone() { ! kill -0 "$1" 2>/dev/null; }

# Waits for process $1 to end, up to $2 tenths of a second if given, else
# $wait_seconds; false while it runs.
wait_gone() {
  if [ $# -ge 2 ]; then
    wait_seconds=$((($2 + 9) / 10)) waits_for gone "$1"
  else
    waits_for gone "$1"
  fi
}

# Waits for process $1 to end as wait_gone does; its exit code in $rc.
wait_exit() {
  wait_gone "$@"
  rc=0
  wait "$1" || rc=$?
}

# open_window TITLE: waits for the program's window with that exact title,
# then takes it as take_window does. Fails when no window opens or nothing is
# drawn in it.
open_window() {
  window=$(wait_window "$1")
  [ -n "$window" ] || return 1
  take_window
}

# take_window: focuses the window $window and sets its place $X $Y and
# $scale, the window's pixels per screen pixel, once the editor's screen is
# drawn in it (its title may still change). Fails when nothing is drawn.
take_window() {
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  scale=$((WIDTH / 640))
  [ "$scale" -ge 1 ] || return 1
  xdotool windowfocus --sync "$window" 2>/dev/null
  shown opened.png editor_drawn opened.png
}

# snap FILE: a screenshot of the window as it is now.
snap() {
  rm -f "$1.txt"  # what seen read from the last one
  # import waits for ever on a window that has gone.
  timeout 10 import -window "$window" "$1" 2>/dev/null
}

# shot FILE: a screenshot of the window, a moment after what was sent (for
# checks that do not wait with shown).
shot() {
  sleep "${shot_wait:-0.6}"
  snap "$1" || problem "no screenshot $1"
}

# shown FILE TEST...: screenshots of the window into FILE until the command
# TEST... (which reads FILE) succeeds: what the program was sent is drawn.
# False when it has not after $wait_seconds; FILE is then the last one.
shown() {
  local file=$1
  shift
  shown_once() { snap "$file" && "$@"; }
  waits_for shown_once "$@"
}

# pixel FILE X Y: screen pixel (X, Y) of the 640 x 480 screen in a
# screenshot, as #RRGGBB.
pixel() {
  convert "$1" -crop "1x1+$(($2 * scale + scale / 2))+$(($3 * scale + scale / 2))" +repage txt:- |
    sed -n 's/.* \(#[0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F
}

# pixels_are FILE X Y COLOUR...: each screen pixel given has its colour.
pixels_are() {
  local file=$1
  shift
  while [ $# -ge 3 ]; do
    [ "$(pixel "$file" "$1" "$2")" = "$3" ] || return 1
    shift 3
  done
}

# editor_drawn FILE: the editor's screen is in the window: the matrix frame's
# white corner and the Exit button's grey face.
editor_drawn() { pixels_are "$1" 6 6 "#FFFFFF" 561 451 "#AAAAAA"; }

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
# seen_is SHOT WANT KIND [SED]: what seen SHOT KIND [SED] prints is WANT.
seen_is() {
  local file=$1 want=$2
  shift 2
  [ "$(seen "$file" "$@")" = "$want" ]
}
# shows SHOT WANT KIND [SED]: screenshots until seen_is SHOT WANT KIND [SED].
shows() { shown "$1" seen_is "$@"; }
# panel_text SHOT: the panel's texts, joined by ';'.
panel_text() { seen "$1" panel | cut -d'|' -f1 | paste -sd';'; }
panel_reads() { [ "$(panel_text "$1")" = "$2" ]; }
# panel_is SHOT LINES WHAT: screenshots until the panel's texts, joined by
# ';', are LINES; a problem if they never are.
panel_is() {
  shown "$1" panel_reads "$1" "$2" || problem "$3: the panel reads '$(panel_text "$1")', expected '$2'"
}
# Paper 76 x 112 at pitch 4: dot (c, r) is centred at (14 + 4c, 14 + 4r).
dot() { point $((14 + 4 * $1)) $((14 + 4 * $2)); }
keys() { xdotool key --delay 30 "$@"; sleep 0.1; }

# save_copy OUTPUT NAME: F2 in the editor, and the file it wrote to OUTPUT kept
# as NAME once it is in place (every save puts a new file there: its inode and
# change time are new). The editor has then taken everything sent before.
save_copy() {
  local old
  old=$(stat -c '%i %z' "$1" 2>/dev/null)
  xdotool key F2
  replaced() { [ "$(stat -c '%i %z' "$1" 2>/dev/null)" != "$2" ]; }
  waits_for replaced "$1" "$old" || problem "F2 wrote no new $1"
  cp "$1" "$2"
}
