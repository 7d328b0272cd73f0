#!/usr/bin/env bash
# The BMP kinds beyond plain 1, 4 and 8 bits (2, 16, 24 and 32 bits, bit
# fields with alpha, RLE4 and RLE8 with runs past the row's end and deltas,
# top-down rows), 16-colour PCX and palette pictures judged by -t (random
# ones and the encoders' fixtures): batch
# conversions must give the same file, byte for byte, as the plain second
# implementation.
source "$(dirname "$0")/reference_lib.bash" "$1" "$2"

# Encoders' palette pictures too: an 8-bit PCX with its palette at the end,
# a three-plane PCX, 4- and 8-bit BMP (tests/fixtures/README.md).
pictures=("$fixtures/pcx8.pcx" "$fixtures/pcx24.pcx" "$fixtures/bmp4.bmp" "$fixtures/bmp8.bmp")
for seed in 1 2; do
  mkdir -p "$work/c$seed"
  $ref random-colour "$seed" "$work/c$seed"
  pictures+=("$work/c$seed"/*)
done
switch_sets=("-s1" "-s2 -t3" "-w40h30 -d0" "-s1 -r" "-s5 -r -t7" "-w30h60 -t5 -d5")
for pic in "${pictures[@]}"; do
  for switches in "${switch_sets[@]}"; do
    # shellcheck disable=SC2086
    $ref convert "$pic" "$work/expected.gra" $switches >/dev/null
    # shellcheck disable=SC2086
    matches_expected "$pic" "$work/expected.gra" $switches || true
  done
done
[ "$failures" -eq 0 ]
