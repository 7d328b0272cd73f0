# Shared by the end-to-end tests that compare the program's batch conversions
# with the plain second implementation (sourced, not a test of its own).
#   source reference_lib.bash "$1" "$2"   # the program, the fixtures folder
set -euo pipefail
prog=$1
fixtures=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
ref="python3 $here/../reference/dudivizi_reference.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Converts the picture with the program and compares the file, byte for byte,
# with the expected one; a difference or a failed run is counted and shown.
matches_expected() {  # picture expected.gra switches...
  local pic=$1 expected=$2
  shift 2
  local rc=0
  "$prog" "$pic" "$work/got.gra" -i "$@" >"$work/out.txt" 2>&1 </dev/null || rc=$?
  if [ "$rc" -ne 0 ] || ! cmp -s "$expected" "$work/got.gra"; then
    echo "DIFFERS: $pic $* (exit $rc)"; cat "$work/out.txt"; failures=$((failures + 1))
  fi
  rm -f "$work/got.gra"
  return "$rc"
}
