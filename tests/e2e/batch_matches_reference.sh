#!/usr/bin/env bash
# Batch conversions of the sample, of the fixtures and of random pictures, for
# several paper sizes, darkness levels and both conversions, must give the
# same file, byte for byte, as the plain second implementation.
set -euo pipefail
prog=$1
fixtures=$2
here=$(cd "$(dirname "$0")" && pwd)
ref="python3 $here/../reference/dudivizi_reference.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pictures=("$here/../../samples/house.bmp")
for f in "$fixtures"/*.bmp "$fixtures"/*.pcx; do [ -e "$f" ] && pictures+=("$f"); done
for seed in 1 2 3 4 5 6; do
  mkdir -p "$work/r$seed"
  $ref random "$seed" "$work/r$seed"
  pictures+=("$work/r$seed"/*)
done

switch_sets=("-s1" "-s2 -d1" "-s3 -d9" "-s9" "-s5 -r" "-s1 -r" "-w175h270" "-w40h30 -d5" "-w2h2")
failures=0
runs=0
for pic in "${pictures[@]}"; do
  for switches in "${switch_sets[@]}"; do
    # shellcheck disable=SC2086
    expected_rc=0
    $ref convert "$pic" "$work/expected.gra" $switches >"$work/ref.txt" || expected_rc=$?
    rc=0
    # shellcheck disable=SC2086
    "$prog" "$pic" "$work/got.gra" -i $switches >"$work/out.txt" </dev/null || rc=$?
    runs=$((runs + 1))
    if [ "$expected_rc" -eq 0 ]; then
      if [ "$rc" -ne 0 ] || ! cmp -s "$work/expected.gra" "$work/got.gra"; then
        echo "DIFFERS: $pic $switches (exit $rc)"; cat "$work/out.txt"; failures=$((failures + 1))
      fi
    else
      want=$(awk '{print $2}' "$work/ref.txt")
      if [ "$rc" -ne "$want" ]; then
        echo "WRONG CODE: $pic $switches: got $rc, want $want"; failures=$((failures + 1))
      fi
    fi
    rm -f "$work/got.gra"
  done
done
echo "$runs runs, $failures failures"
[ "$failures" -eq 0 ]
