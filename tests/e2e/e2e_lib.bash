# Shared by the end-to-end tests of the batch path (sourced, not a test of its
# own): a scratch folder, the texts every message starts with, small pictures,
# and a check of one run's exit code and whole output.
#   source e2e_lib.bash "$1"   # the program
set -euo pipefail
prog=$(readlink -f "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
seeds=$here/../../fuzz/seeds
work=$(mktemp -d)
chmod 755 "$work"
scratch=$(mktemp -d)  # what check keeps of a run, apart from the files under test
cleanup_hooks=()
cleanup() {
  local h
  for h in "${cleanup_hooks[@]}"; do eval "$h" || true; done
  rm -rf "$work" "$scratch"
}
trap cleanup EXIT
cd "$work"

# Standard output is a file here: its lines end in "\n" alone (on a terminal
# the banner ends "\n\r" and "Error!" is followed by "\r\r\n").
banner=$'Dudivizi v1.0 2000   braille graphics from pictures\n'
E="${banner}Error!"$'\n'"   "  # every error message starts so ...
N=$'\n'                            # ... and ends with a line end
fail=0

is_root() { [ "$(id -u)" -eq 0 ]; }

# A picture from the fuzz seeds without the three switch bytes in front.
picture() {  # seed (folder/name) target
  tail -c +4 "$seeds/$1" >"$2"
}

gra_size() { echo $((5 + $2 / 4 * ($1 + 2) + ($2 % 4 ? $1 + 2 : 0) + 3)); }

source "$here/written_lib.bash"

# Runs a command and compares its exit code and its whole standard output.
check() {  # name, expected exit code, expected output, command...
  local name=$1 code=$2 want=$3
  shift 3
  run_it "$@"
  compare "$name" "$code" "$want"
}

# A run that writes the .gra file named: the banner, then the line that says so.
check_wrote() {  # name, output name, width, height, command...
  local name=$1 file=$2 w=$3 h=$4
  shift 4
  run_it "$@"
  compare "$name" 0 "$banner$(wrote_line "$file" "$w" "$h")"$'\n'
}

rc=0
run_it() {
  rc=0
  "$@" >"$scratch/out" 2>"$scratch/err" </dev/null || rc=$?
}

compare() {  # name, expected exit code, expected output
  local name=$1 code=$2 want=$3
  printf '%s' "$want" >"$scratch/want"
  if [ "$rc" -ne "$code" ] || ! cmp -s "$scratch/out" "$scratch/want"; then
    echo "FAIL $name: exit $rc, expected $code"
    diff <(od -c "$scratch/want") <(od -c "$scratch/out") | head -10 || true
    head -5 "$scratch/err"
    fail=1
  fi
}

expect() {  # description, condition...
  local what=$1
  shift
  "$@" || { echo "FAIL $what"; fail=1; }
}

# Only the output file and what was there before: no temporary file left.
only_files() {  # folder, names...
  local folder=$1
  shift
  local want have
  want=$(printf '%s\n' "$@" | sort)
  have=$(ls -A "$folder" | sort)
  [ "$want" = "$have" ] || { echo "  $folder holds: $have"; return 1; }
}

finish() { exit "$fail"; }
