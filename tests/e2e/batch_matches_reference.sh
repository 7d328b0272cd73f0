#!/usr/bin/env bash
# Batch conversions of the sample, of the fixtures and of random pictures, for
# several paper sizes, darkness levels and both conversions, must give the
# same file, byte for byte, as the plain second implementation.
source "$(dirname "$0")/reference_lib.bash" "$1" "$2"

pictures=("$here/../../samples/house.bmp")
for f in "$fixtures"/*.bmp "$fixtures"/*.pcx; do [ -e "$f" ] && pictures+=("$f"); done
for seed in 1 2 3 4 5 6; do
  mkdir -p "$work/r$seed"
  $ref random "$seed" "$work/r$seed"
  pictures+=("$work/r$seed"/*)
done

switch_sets=("-s1" "-s2 -d1" "-s3 -d9" "-s9" "-s5 -r" "-s1 -r" "-w175h270" "-w40h30 -d5" "-w2h2")
runs=0
for pic in "${pictures[@]}"; do
  for switches in "${switch_sets[@]}"; do
    # shellcheck disable=SC2086
    expected_rc=0
    $ref convert "$pic" "$work/expected.gra" $switches >"$work/ref.txt" || expected_rc=$?
    runs=$((runs + 1))
    if [ "$expected_rc" -eq 0 ]; then
      # shellcheck disable=SC2086
      matches_expected "$pic" "$work/expected.gra" $switches || true
    else
      rc=0
      # shellcheck disable=SC2086
      "$prog" "$pic" "$work/got.gra" -i $switches >"$work/out.txt" </dev/null || rc=$?
      want=$(awk '{print $2}' "$work/ref.txt")
      if [ "$rc" -ne "$want" ]; then
        echo "WRONG CODE: $pic $switches: got $rc, want $want"; failures=$((failures + 1))
      fi
      rm -f "$work/got.gra"
    fi
  done
done
echo "$runs runs, $failures failures"
[ "$failures" -eq 0 ]
