#!/usr/bin/env bash
# A picture cut short at every length of its header and a little beyond: the
# file stream gives zero bytes for a read that meets the end, so a header that
# misses its mark or its sizes is refused with code 4 and nothing is written,
# and one whose sizes were read converts (from zero bytes) into a whole file.
source "$(dirname "$0")/e2e_lib.bash" "$1"

invalid="${E}This is not a valid PCX or BMP image file$N"
whole=$(gra_size 76 112)
# picture seed, the first length at which the header is whole, how far to cut
cases=(
  "batch_pcx/mono_default.pcx 128 160"   # the 128-byte PCX header
  "batch_bmp/mono_default.bmp 54 70"     # file header and 40-byte header
  "batch_bmp/mono_v5.bmp 54 154"         # a 124-byte header: the sizes lie in its first 40 bytes
  "batch_bmp/mono_core.bmp 26 40"        # a 12-byte core header
  "batch_bmp/eight.bmp 54 90"
)
for c in "${cases[@]}"; do
  read -r seed whole_from upto <<<"$c"
  ext=${seed##*.}
  picture "$seed" full.$ext
  for ((n = 0; n <= upto; n++)); do
    head -c "$n" full.$ext >cut.$ext
    rm -f cut.gra
    if ((n < whole_from)); then
      check "$seed cut at $n" 4 "$invalid" "$prog" cut.$ext -i
      expect "$seed cut at $n: nothing written" [ ! -e cut.gra ]
    else
      check_wrote "$seed cut at $n" cut.gra 76 112 "$prog" cut.$ext -i
      expect "$seed cut at $n: whole output" [ "$(stat -c %s cut.gra 2>/dev/null)" = "$whole" ]
    fi
  done
done
finish
