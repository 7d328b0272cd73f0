#!/usr/bin/env bash
# What a user or a script sees when a run cannot do its work, and the long
# options: for each case the exit code, the whole standard output (the
# program's own screens, byte for byte) and exactly one line on standard
# error that says why in the system's words.
source "$(dirname "$0")/e2e_lib.bash" "$1"

is_root || { echo "skip: needs root to run as another user"; exit 77; }
command -v setpriv >/dev/null || { echo "skip: no setpriv"; exit 77; }
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }

# The program with its letter table and window module where nobody may run it.
mkdir bin
cp "$prog" "$(dirname "$prog")/raradezi.zaz" "$(dirname "$prog")/dudivizi-window.so" bin/
chmod -R a+rX bin
run=$work/bin/dudivizi
# Without its module, and without its letter table.
mkdir nowindow alone
cp "$prog" "$(dirname "$prog")/raradezi.zaz" nowindow/
cp "$prog" alone/

mkdir u
chown nobody u
cd u
cp "$here/../../samples/house.bmp" pic.bmp
cp pic.bmp secret.bmp
chmod 600 secret.bmp
mkdir pics.bmp locked
chmod 555 locked

in_err() { printf '%s' "${E}Input file \"$1\" error. Cannot initialize stream"; }
out_err() { printf '%s' "${E}Output file \"$1\" error. Cannot initialize stream"; }
usage=$(printf 'n' | "$run" -?)$'\n'
usage=${usage%Press Y to run Dudivizi, any key to exit... n$'\n'}
no_card="${banner}This video card is not supported.$N"
# Under the sanitizers: the desktop libraries SDL loads (D-Bus, the X client)
# keep allocations to the end; the leak check is the unit tests' business.
no_leak_check="ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# The last run's standard error: one line matching the pattern, or nothing.
error_is() {  # name, pattern
  local err lines=1
  err=$(cat "$scratch/err")
  [ -n "$2" ] || lines=0
  # shellcheck disable=SC2053  # the reason is a pattern
  if [ "$(wc -l <"$scratch/err")" -ne "$lines" ] || [[ $err != $2 ]]; then
    echo "FAIL $1: standard error is \"$err\", want \"$2\""
    fail=1
  fi
}

reason() {  # name, exit code, standard output, standard error (a pattern), command...
  local name=$1 code=$2 want=$3 why=$4
  shift 4
  run_it "$@"
  compare "$name" "$code" "$want"
  error_is "$name" "$why"
}

# --help: the letters of -? without its question, then the long options; from
# this folder as from the build folder.
help=$("$prog" --help; echo x)
help=${help%x}
[[ $help == "${usage%$'\n'}"--options* ]] || { echo "FAIL --help does not begin with the screen of -?: $help"; fail=1; }
reason "--help" 0 "$help" "" "$run" --help
reason "--version" 0 "dudivizi 1.0${N}letter table: $work/bin/raradezi.zaz$N" "" "$run" pic.bmp --version -i
reason "--verbose" 10 "Error!$N   Unknown option \"--verbose\". Try dudivizi --help.$N" \
  "dudivizi: --verbose: unknown option" "$run" pic.bmp -i --verbose
reason "missing input" 2 "$(in_err nosuch.bmp)$N" "dudivizi: nosuch.bmp: No such file or directory" \
  "$run" nosuch.bmp -i
reason "unreadable input" 2 "$(in_err secret.bmp)$N" "dudivizi: secret.bmp: Permission denied" \
  as_nobody "$run" secret.bmp out.gra -i
reason "folder as input" 2 "$(in_err pics.bmp)$N" "dudivizi: pics.bmp: Is a directory" "$run" pics.bmp -i
reason "read-only output folder" 2 "$(out_err locked/out.gra)$N" "dudivizi: locked/out.gra: Permission denied" \
  as_nobody "$run" pic.bmp locked/out.gra -i
reason "no DISPLAY" 1 "$no_card" "dudivizi: DISPLAY: not set; *" \
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$no_leak_check" "$run" pic.bmp -g -i
reason "display refuses" 1 "$no_card" "dudivizi: :97: the display refused the connection (*)" \
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:97 "$no_leak_check" "$run" pic.bmp -g -i
reason "missing window module" 1 "$no_card" \
  "dudivizi: $work/nowindow/dudivizi-window.so: *No such file or directory" \
  env DISPLAY=:97 "$no_leak_check" "$work/nowindow/dudivizi" pic.bmp -g -i
# Without its letter table a run goes on (the key it asks for reads as Enter).
run_it "$work/alone/dudivizi" pic.bmp -i
compare "missing letter table" 0 "Dudivizi table file error. Press any key to continue... $N$banner$(wrote_line pic.gra 76 112)$N"
error_is "missing letter table" "dudivizi: $work/alone/raradezi.zaz: No such file or directory"
expect "nothing written where refused" only_files . pic.bmp secret.bmp pics.bmp locked pic.gra
expect "nothing written in the locked folder" only_files locked
finish
