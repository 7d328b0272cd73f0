#!/bin/bash
# The editor, in a real window under Xvfb, never loses a drawing: an output
# that cannot be created is refused before the window opens; Ctrl+X leaves as
# the help says, and a braille graphic opened without a size is written back
# whole; a final write that meets a full disk keeps the drawing in a rescue
# file in the temporary folder. Usage: editor_keeps_work.sh <path-to-dudivizi>
set -u

program=$(readlink -f "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/window_lib.bash"
need_window_tools

work=$(mktemp -d)
editor=
stop_editor() { [ -z "$editor" ] || kill "$editor" 2>/dev/null; }
release_disk() { ! mountpoint -q "$work/disk" 2>/dev/null || umount "$work/disk"; }
trap 'stop_editor; release_disk; stop_xvfb; rm -rf "$work"' EXIT

start_xvfb 1024x768
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
cd "$work" || exit 1
cp "$program" dudivizi
cp "$(dirname "$program")/raradezi.zaz" .
cp "$(dirname "$program")/dudivizi-window.so" . 2>/dev/null || true
cp "$here/../../samples/house.bmp" pic.bmp

# Starts the program in the background (arguments as given); window is its
# editor's window once its screen is drawn, empty if the program ended first.
run_editor() {
  ./dudivizi "$@" >run.out 2>run.err </dev/null &
  editor=$!
  window=
  window_or_end() {
    window=$(xdotool search --all --pid "$editor" --name 'Dudivizi$' 2>/dev/null | head -1)
    [ -n "$window" ] || gone "$editor"
  }
  waits_for window_or_end
  [ -n "$window" ] || return 0
  take_window || window=
}
# Waits for the program to end; rc is its exit code (or "hung").
finish_editor() {
  if wait_gone "$editor"; then
    wait "$editor"
    rc=$?
  else
    kill "$editor"
    rc=hung
  fi
  editor=
}

# --- an output that cannot be created: refused before any drawing ---
for case in "pic.bmp missing/out.gra -g -i" "missing/new.gra -i"; do
  read -r -a args <<<"$case"
  name=${args[1]}
  [ "${args[0]}" = missing/new.gra ] && name=missing/new.gra
  run_editor "${args[@]}"
  if [ -n "$window" ]; then
    fail "$case: the editor opened on an output it cannot write"
    xdotool key Return
  fi
  finish_editor
  [ "$rc" = 2 ] || fail "$case: exit $rc, expected 2"
  grep -qF "Output file \"$name\" error. Cannot initialize stream" run.out ||
    fail "$case: message $(tail -1 run.out)"
  [ -e missing ] && fail "$case: the folder was made"
done

# --- Ctrl+X leaves; a graphic of its own size comes back whole ---
for size in s9 w60h80; do
  ./dudivizi pic.bmp "$size.gra" "-$size" -i </dev/null >/dev/null 2>&1
  cp "$size.gra" "$size.before"
  run_editor "$size.gra" -i
  [ -n "$window" ] || { fail "$size: the editor did not open ($(tail -1 run.out))"; stop_editor; continue; }
  xdotool key ctrl+x
  finish_editor
  [ "$rc" = 0 ] || fail "$size: Ctrl+X: exit $rc, expected 0"
  cmp -s "$size.gra" "$size.before" || fail "$size: the graphic changed on its way through the editor"
done

# --- a full disk at the final write: the drawing goes to a rescue file ---
if [ "$(id -u)" -eq 0 ] && mkdir disk && mount -t tmpfs -o size=16k tmpfs disk 2>/dev/null; then
  mkdir tmp
  ./dudivizi pic.bmp ref.gra -s9 -i </dev/null >/dev/null 2>&1
  TMPDIR=$work/tmp run_editor pic.bmp disk/out.gra -g -i -s9
  if [ -n "$window" ]; then
    head -c 1M /dev/zero >disk/filler 2>/dev/null  # the disk fills while the editor is open
    xdotool key ctrl+i                              # the drawing: every dot inverted
    xdotool key Return
    finish_editor
    [ "$rc" = 4 ] || fail "full disk: exit $rc, expected 4"
    grep -qF "Output file \"disk/out.gra\" error. The drawing is kept in \"$work/tmp/out-rescue.gra\". Cannot expand stream" run.out ||
      fail "full disk: message $(tail -2 run.out)"
    # Every dot byte of the conversion turned over: a space and "O" swap, v becomes 15 - v.
    /usr/bin/python3 - ref.gra inverted.gra <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
body = bytes(0x20 if b == 0x4F else 0x4F if b == 0x20 else 0x40 + 15 - (b - 0x40) if 0x41 <= b <= 0x4E else b
             for b in data[5:-3])
open(sys.argv[2], 'wb').write(data[:5] + body + data[-3:])
PY
    cmp -s tmp/out-rescue.gra inverted.gra || fail "full disk: the rescue file is not the drawing"
    [ "$(ls -A disk)" = filler ] || fail "full disk: left on the disk: $(ls -A disk | tr '\n' ' ')"
  else
    fail "full disk: the editor did not open ($(tail -1 run.out))"
    finish_editor
  fi
else
  echo "note: no small tmpfs (needs root and mount); the full disk was not tried"
fi

exit $((failures > 0))
