#!/usr/bin/env bash
# The options form in a real terminal (tmux): the screen as it is laid out,
# keys as a terminal sends them, the settings reaching the output file, the
# terminal's mode restored on every way out and the screen kept afterwards.
set -uo pipefail
prog=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
samples=$(cd "$(dirname "$0")/../../samples" && pwd)

if ! command -v tmux >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get install -y tmux >/dev/null 2>&1 || { apt-get update >/dev/null 2>&1 && apt-get install -y tmux >/dev/null 2>&1; }
  elif command -v sudo >/dev/null; then
    sudo -n apt-get install -y tmux >/dev/null 2>&1
  fi
  command -v tmux >/dev/null || { echo "SKIP: tmux cannot be installed"; exit 77; }
fi

work=$(mktemp -d)
# tmux leaves its socket file behind; in the work folder it goes with the rest.
export TMUX_TMPDIR=$work
sock="dudivizi-form-$$"
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
mkdir -p sub
fail=0
say() { echo "FAIL $*"; fail=1; }

# A 16 x 16 picture, 1 bit per pixel: the left half black.
{
  printf 'BM\x7e\x00\x00\x00\x00\x00\x00\x00\x3e\x00\x00\x00'
  printf '\x28\x00\x00\x00\x10\x00\x00\x00\x10\x00\x00\x00\x01\x00\x01\x00'
  printf '\x00\x00\x00\x00\x40\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00'
  printf '\x02\x00\x00\x00\x00\x00\x00\x00'
  printf '\x00\x00\x00\x00\xff\xff\xff\x00'
  for _ in $(seq 16); do printf '\x00\xff\x00\x00'; done
} > pic.bmp

printf 'set -g status off\nset -g history-limit 0\n' > tmux.conf

# Runs the program in a fresh 80 x 25 pane; the pane notes the terminal's
# mode before and after, and the exit code. With input set, standard input
# comes from that file; with prompt set, a shell's prompt is written after
# the program, where the terminal's cursor was left.
input=
prompt=
start() {  # session, program arguments...
  local session=$1; shift
  {
    echo '#!/usr/bin/env bash'
    echo 'trap : INT TERM'  # outlive the program to note how it ended
    echo 'unset LC_ALL; export LANG=C'  # the braille table line shows en-ueb-g1.ctb
    echo "stty -g > $session.before"
    echo "\"$prog\" \"\$@\" ${input:+<\"$input\"}"
    echo 'rc=$?'
    [ -z "$prompt" ] || echo "printf 'prompt\$ '"
    echo "stty -g > $session.after"
    echo "echo \"exit=\$rc\" > $session.rc"
    echo "exec sleep 600"  # the pane stays as the program left it
  } > "$session.sh"
  if ! tmux -L "$sock" -f tmux.conf has-session 2>/dev/null; then
    tmux -L "$sock" -f tmux.conf new-session -d -s keep -x 80 -y 25 "sleep 600"
  fi
  tmux -L "$sock" new-window -d -n "$session" -c "$work" bash "$work/$session.sh" "$@"
}
screen() { tmux -L "$sock" capture-pane -p -t "$1"; }
row() { screen "$1" | sed -n "${2}p" | sed 's/ *$//'; }
cursor() { tmux -L "$sock" display -p -t "$1" '#{cursor_x},#{cursor_y}'; }  # from 0
keys() { local s=$1; shift; tmux -L "$sock" send-keys -t "$s" "$@"; sleep 0.2; }
wait_for() {  # session, text
  for _ in $(seq 100); do
    screen "$1" | grep -qF -- "$2" && return 0
    sleep 0.1
  done
  say "$1: \"$2\" never shown"; screen "$1"; return 1
}
wait_exit() {
  for _ in $(seq 100); do [ -f "$1.rc" ] && return 0; sleep 0.1; done
  say "$1: did not end"; return 1
}
restored() {
  [ -f "$1.after" ] && cmp -s "$1.before" "$1.after" || say "$1: terminal mode not restored"
}

# --- the form with its start values, then a walk through its keys ---
start form pic.bmp
wait_for form "Graphic interface" || exit 1
[ "$(tmux -L "$sock" display -p -t form '#{window_width}x#{window_height}')" = 80x25 ] || say "pane is not 80 x 25"
want=(
  "Dudivizi v1.0 2000   braille graphics from pictures"
  ""
  "Select and input options (press ENTER to continue)."
  ""
  "    FILE     Input filename:  pic.bmp"
  "            Output filename:  pic.gra"
  "    INPUT    Input resizing:  (On) Off"
  "             Input darkness:  0 1 2 (3) 4 5 6 7 8 9"
  "            Input lightness:  (Auto) 1 2 3 4 5 6 7 8 9"
  "                Input shape:  (Dark) Light Opaque"
  "    SIZE     printout paper:  (A4-V) A4-H A3-V"
  "               dot distance:  (2.5) 2.0 1.6"
  "          Custom (wNNNhNNN):"
  "    EDIT  Graphic interface:  On (Off)"
  "    LABELS    Braille table:  en-ueb-g1.ctb"
  "    TEXT    Text in picture:  (Keep) Remove Braille"
  "    TACTILE      Conversion:  (Plain) Outline Textures"
  "             Colour classes:  (Off) 2 3 4 5 6 7 8"
  "         Clean groups under:"
  "                 Thin lines:  On (Off)"
  "              Tactile check:  On (Off)"
)
for i in "${!want[@]}"; do
  got=$(row form $((i + 1)))
  [ "$got" = "${want[$i]}" ] || say "row $((i + 1)): \"$got\", want \"${want[$i]}\""
done
[ "$(cursor form)" = "37,4" ] || say "cursor at start $(cursor form), want 37,4"

keys form Tab BSpace BSpace BSpace BSpace BSpace BSpace BSpace
keys form -l "sub/out.gra"
[ "$(row form 6)" = "            Output filename:  sub/out.gra" ] || say "typed name: $(row form 6)"
[ "$(cursor form)" = "41,5" ] || say "cursor after the typed name $(cursor form), want 41,5"
keys form Down Right Right                  # resizing: Off, then On again
keys form Down Left Left Left               # darkness 0
[ "$(row form 8)" = "             Input darkness:  (0) 1 2 3 4 5 6 7 8 9" ] || say "darkness: $(row form 8)"
[ "$(cursor form)" = "30,7" ] || say "cursor on the darkness choice $(cursor form), want 30,7"
keys form Left                              # wraps to 9
[ "$(row form 8)" = "             Input darkness:  0 1 2 3 4 5 6 7 8 (9)" ] || say "darkness wrap: $(row form 8)"
keys form Right Right Right Right Right     # 4
keys form Down Right Right                  # lightness 2
[ "$(row form 9)" = "            Input lightness:  Auto 1 (2) 3 4 5 6 7 8 9" ] || say "lightness: $(row form 9)"
keys form Down Right                        # shape: the light pixels (--negative)
[ "$(row form 10)" = "                Input shape:  Dark (Light) Opaque" ] || say "shape: $(row form 10)"
keys form Up Up Up BTab                     # Shift+Tab: back to the output name
[ "$(cursor form)" = "41,5" ] || say "cursor after Up and Shift+Tab $(cursor form), want 41,5"
keys form F1 F5 F10 Home End PageDown Insert DC C-Up M-Left  # keys the form has no use for
[ "$(row form 6)" = "            Output filename:  sub/out.gra" ] || say "other keys leaked into the name: $(row form 6)"
[ "$(cursor form)" = "41,5" ] || say "cursor moved by other keys $(cursor form), want 41,5"
keys form Up Up Up Up Up Up Up Up Up        # line 0, then wraps to line 16, and up to 9
[ "$(cursor form)" = "33,13" ] || say "cursor after Up on line 0 $(cursor form), want 33,13"
keys form -l "q"                            # refused on a choice line
keys form Up
keys form -l "w10h8z"                       # custom size on line 8
[ "$(row form 13)" = "          Custom (wNNNhNNN):  w10h8z" ] || say "custom size: $(row form 13)"
[ "$(row form 14)" = "    EDIT  Graphic interface:  On (Off)" ] || say "typing on a choice line: $(row form 14)"
keys form BSpace
keys form Escape                            # a lone Esc leaves as Enter does
wait_exit form && restored form
[ "$(cat form.rc 2>/dev/null)" = "exit=0" ] || say "form run: $(cat form.rc 2>/dev/null)"
# The screen keeps what the program wrote.
[ "$(row form 1)" = "Dudivizi v1.0 2000   braille graphics from pictures" ] || say "banner gone after the end"
[ "$(row form 8)" = "             Input darkness:  0 1 2 3 (4) 5 6 7 8 9" ] || say "form gone after the end: $(row form 8)"

# The settings reach the output file: the same conversion from switches.
"$prog" pic.bmp ref.gra -i -d4 -t2 -w10 -h8 --negative </dev/null >/dev/null 2>&1 ||
  say "batch run with -d4 -t2 -w10 -h8 --negative failed"
[ -f sub/out.gra ] || say "the form's run wrote no sub/out.gra"
cmp -s ref.gra sub/out.gra || say "sub/out.gra differs from the conversion with -d4 -t2 -w10 -h8 --negative"

# --- names longer than their line: the tail scrolls, every line keeps its row ---
long=$work/$(printf 'd%.0s' $(seq $((80 - ${#work} - 9))))/pic.bmp  # an 80-character path
mkdir -p "$(dirname "$long")" && cp pic.bmp "$long"
typed=sub/$(printf 'n%.0s' {1..50}).gra                               # 58 characters typed
[ ${#long} -eq 80 ] && [ ${#typed} -eq 58 ] || say "long names of the wrong length"
start long "$long"
if wait_for long "Graphic interface"; then
  [ "$(row long 5)" = "    FILE     Input filename:  <${long: -48}" ] || say "long input name: $(row long 5)"
  [ "$(cursor long)" = "79,4" ] || say "cursor after the long input name $(cursor long), want 79,4"
  keys long Tab $(printf 'BSpace %.0s' {1..80})
  keys long -l "$typed"
  [ "$(row long 6)" = "            Output filename:  <${typed: -48}" ] || say "long typed name: $(row long 6)"
  [ "$(cursor long)" = "79,5" ] || say "cursor after the long typed name $(cursor long), want 79,5"
  for i in $(seq 6 11); do
    got=$(row long $((i + 1)))
    [ "$got" = "${want[$i]}" ] || say "long names, row $((i + 1)): \"$got\", want \"${want[$i]}\""
  done
  keys long Enter
fi
wait_exit long && restored long
[ -f "$typed" ] || say "the long typed name was not written whole"

# --- names and sizes the form must not lose ---
# A derived output name follows the input line as it is typed: the chart does
# not go over map.gra.
cp pic.bmp map.bmp
cp "$samples/house.bmp" chart.bmp
printf 'the map, drawn earlier' > map.gra
start follow map.bmp
if wait_for follow "Graphic interface"; then
  keys follow BSpace BSpace BSpace BSpace BSpace BSpace BSpace
  [ "$(row follow 6)" = "            Output filename:" ] || say "output name with the input erased: $(row follow 6)"
  keys follow -l "chart.bmp"
  [ "$(row follow 6)" = "            Output filename:  chart.gra" ] || say "output name after the typed input: $(row follow 6)"
  keys follow Enter
fi
wait_exit follow && restored follow
[ "$(cat map.gra)" = "the map, drawn earlier" ] || say "map.gra was overwritten by the chart"
"$prog" chart.bmp chart-ref.gra -i </dev/null >/dev/null
cmp -s chart.gra chart-ref.gra || say "chart.gra is not the chart's conversion"

# A custom size from the command line starts the custom line and is kept.
start custom pic.bmp custom.gra -w60h80
if wait_for custom "Graphic interface"; then
  [ "$(row custom 13)" = "          Custom (wNNNhNNN):  w60h80" ] || say "custom size line: $(row custom 13)"
  keys custom Enter
fi
wait_exit custom && restored custom
"$prog" pic.bmp custom-ref.gra -w60h80 -i </dev/null >/dev/null
cmp -s custom.gra custom-ref.gra || say "the form dropped the custom size -w60h80"

# A braille graphic's own size is shown, and kept when the form is left
# (here with the editor turned off: Up wraps to the last line, Up on to the
# editor's, Space).
"$prog" chart.bmp big.gra -s9 -i </dev/null >/dev/null
cp big.gra big.before
start gra big.gra
if wait_for gra "Graphic interface"; then
  [ "$(row gra 11)" = "    SIZE     printout paper:  A4-V A4-H (A3-V)" ] || say "braille graphic's paper: $(row gra 11)"
  [ "$(row gra 12)" = "               dot distance:  2.5 2.0 (1.6)" ] || say "braille graphic's dot distance: $(row gra 12)"
  keys gra Up Up Up Up Up Up Up Up Space Enter
fi
wait_exit gra && restored gra
cmp -s big.gra big.before || say "big.gra changed when written back without a size"

# --- an error after the form: its message below the form, kept on the screen ---
start err nothere.bmp
wait_for err "Graphic interface" && keys err Enter
wait_exit err && restored err
[ "$(cat err.rc 2>/dev/null)" = "exit=2" ] || say "error run: $(cat err.rc 2>/dev/null)"
[ "$(row err 22)" = "Error!" ] || say "error run, row 22: $(row err 22)"
[ "$(row err 23)" = '   Input file "nothere.bmp" error. Cannot initialize stream' ] || say "error run, row 23: $(row err 23)"
[ "$(row err 14)" = "    EDIT  Graphic interface:  On (Off)" ] || say "error run: the form was not kept"
[ "$(row err 24)" = "dudivizi: nothere.bmp: No such file or directory" ] || say "error run, row 24: $(row err 24)"

# --- a batch run keeps what the terminal showed before it ---
printf 'earlier line\n' > earlier.txt
tmux -L "$sock" new-window -d -n batch -c "$work" \
  "cat earlier.txt; \"$prog\" pic.bmp batch-tmux.gra -i; echo \"exit=\$?\" > batch.rc; exec sleep 600"
wait_exit batch
[ "$(row batch 1)" = "earlier line" ] || say "batch run cleared the screen: $(row batch 1)"
[ "$(row batch 2)" = "Dudivizi v1.0 2000   braille graphics from pictures" ] || say "batch run, row 2: $(row batch 2)"
row batch 3 | grep -q '^Wrote batch-tmux.gra: 76 x 112 dots, [0-9]* raised\.$' || say "batch run, row 3: $(row batch 3)"

# --- Ctrl+C and SIGTERM restore the terminal and keep the screen ---
# The shell's prompt then comes on the row below the form, not over it.
prompt=1 start intr pic.bmp
wait_for intr "Graphic interface" && keys intr C-c
wait_exit intr && restored intr
[ "$(cat intr.rc 2>/dev/null)" = "exit=130" ] || say "Ctrl+C: $(cat intr.rc 2>/dev/null)"
for i in "${!want[@]}"; do
  [ "$(row intr $((i + 1)))" = "${want[$i]}" ] || say "Ctrl+C, row $((i + 1)): \"$(row intr $((i + 1)))\", want \"${want[$i]}\""
done
[ "$(row intr $((${#want[@]} + 1)))" = 'prompt$' ] || say "Ctrl+C: the prompt is not on the row below the form: $(screen intr)"

# Blanks and letters beyond ASCII in a typed name are kept: "my pläne.bmp" is
# read, "my pläne.gra" written.
cp pic.bmp "my pläne.bmp"
start blanks
if wait_for blanks "Graphic interface"; then
  keys blanks -l "my pläne.bmp"
  [ "$(row blanks 5)" = "    FILE     Input filename:  my pläne.bmp" ] || say "blanks: input line $(row blanks 5)"
  [ "$(row blanks 6)" = "            Output filename:  my pläne.gra" ] || say "blanks: output line $(row blanks 6)"
  keys blanks Enter
fi
wait_exit blanks && restored blanks
[ "$(cat blanks.rc 2>/dev/null)" = "exit=0" ] || say "blanks: $(cat blanks.rc 2>/dev/null)"
"$prog" pic.bmp blanks-ref.gra -i </dev/null >/dev/null
cmp -s "my pläne.gra" blanks-ref.gra || say "blanks: \"my pläne.gra\" is not the picture's conversion"

start term pic.bmp
if wait_for term "Graphic interface"; then
  pane=$(tmux -L "$sock" display -p -t term '#{pane_pid}')
  pid=$(pgrep -P "$pane" || true)
  if [ -n "$pid" ]; then kill -TERM "$pid"; else say "SIGTERM: program not found"; fi
fi
wait_exit term && restored term
[ "$(cat term.rc 2>/dev/null)" = "exit=143" ] || say "SIGTERM: $(cat term.rc 2>/dev/null)"

# --- input at its end: the form takes its start values and the work goes on ---
input=/dev/null start null pic.bmp null.gra
wait_exit null && restored null
[ "$(cat null.rc 2>/dev/null)" = "exit=0" ] || say "stdin at its end: $(cat null.rc 2>/dev/null)"
[ "$(row null 14)" = "    EDIT  Graphic interface:  On (Off)" ] || say "stdin at its end: form not shown"

# Neither side a terminal: plain text, no escapes, no wait.
rc=0; timeout 20 "$prog" pic.bmp plain.gra </dev/null >plain.txt 2>&1 || rc=$?
[ "$rc" -eq 0 ] || say "redirected run: exit $rc"
grep -q $'\x1b' plain.txt && say "redirected run wrote escapes"
grep -q "Select and input options (press ENTER to continue)." plain.txt || say "redirected run: no form"
grep -q "Custom (wNNNhNNN):" plain.txt || say "redirected run: form lines missing"
# The form left with its start values: the same file as the batch run.
"$prog" pic.bmp batch.gra -i </dev/null >/dev/null
for f in plain.gra null.gra; do
  [ -s batch.gra ] && cmp -s batch.gra "$f" || say "run without input: $f is not the batch run's file"
done

exit $fail
