#!/usr/bin/env bash
# F12 in the editor's real window (under Xvfb) through a real print server:
# the drawing as shown goes to the queue of DUDIVIZI_QUEUE (or --print) as a
# raw job, byte for byte what the .gra writer gives, and nothing is saved;
# without a queue, or with one the server does not have, nothing is sent and
# standard error says why.
here=$(cd "$(dirname "$0")" && pwd)
source "$here/window_lib.bash"
source "$here/e2e_lib.bash" "$1"
source "$here/cupsd_lib.bash"
need_window_tools
start_cupsd
start_listener
admin -p embosser -E -v "socket://127.0.0.1:$device_port" -m dudivizi.ppd
start_xvfb 1024x768
cleanup_hooks+=('[ -n "${editor:-}" ] && kill "$editor" 2>/dev/null' 'stop_xvfb')
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

cp "$2/png_rgb.png" chart.png
"$prog" chart.png drawn.gra -i >/dev/null
cp drawn.gra before.gra

# Runs the editor on drawn.gra with the environment setting ("NAME=VALUE"
# or "-u NAME") and the words given, presses the keys, and leaves without
# writing (F10, then Y should it ask).
edit() {  # setting, words..., --, keys...
  local setting=$1 words=() key
  shift
  while [ "$1" != -- ]; do words+=("$1"); shift; done
  shift
  # shellcheck disable=SC2086  # the setting is one or two words
  env $setting "$prog" drawn.gra -i "${words[@]}" >"$scratch/editor.out" 2>"$scratch/editor.err" </dev/null &
  editor=$!
  open_window 'drawn.gra - Dudivizi' || { cat "$scratch/editor.err"; echo "FAIL the editor's window did not open"; exit 1; }
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.5
  done
  xdotool key F10
  sleep 0.3
  xdotool key y
  wait_exit "$editor" 100
  editor=
}

# The drawing with every dot of its 76 x 112 paper turned over, as the .gra
# writer writes it.
inverted() {  # file
  python3 - "$1" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
lines = data[5:-3].split(b'\r\n')[:-1]
out = bytearray(data[:5])
for line in lines:
    for ch in line:
        v = 15 - (0 if ch == 0x20 else ch - 0x40)
        out.append(0x20 if v == 0 else 0x40 + v)
    out += b'\r\n'
out += data[-3:]
sys.stdout.buffer.write(out)
PY
}

edit DUDIVIZI_QUEUE=embosser -- F12 ctrl+i F12
expect "F12 and F10: exit 0 ($rc)" [ "$rc" -eq 0 ]
wait_received 1 && expect "the first F12 sends the drawing as opened" cmp "$device_out/1" before.gra
wait_received 2 && expect "the second sends it inverted" cmp "$device_out/2" <(inverted before.gra)
expect "printing saved nothing" cmp -s drawn.gra before.gra
expect "no reason given ($(cat "$scratch/editor.err"))" [ ! -s "$scratch/editor.err" ]

# --print names the queue before DUDIVIZI_QUEUE does.
edit DUDIVIZI_QUEUE=nosuch --print embosser -- F12
wait_received 3 && expect "--print's queue gets it" cmp "$device_out/3" before.gra

edit DUDIVIZI_QUEUE=nosuch -- F12
expect "a queue the server lacks: nothing sent" [ ! -e "$device_out/4" ]
expect "... and standard error says so" grep -qx "dudivizi: nosuch: no such print queue" "$scratch/editor.err"

edit "-u DUDIVIZI_QUEUE" -- F12
expect "no queue named: nothing sent" [ ! -e "$device_out/4" ]
expect "... and standard error says so" \
  grep -qx "dudivizi: F12: no print queue is named: --print QUEUE or DUDIVIZI_QUEUE names one" "$scratch/editor.err"
expect "the drawing is as it was" cmp -s drawn.gra before.gra
expect "no process of the server or its jobs is left" stop_print_server
finish
