#!/usr/bin/env bash
# A disk that fills up while the output is written: the program says so with
# "Cannot expand stream" and exit code 4, and an existing output file keeps
# every byte it had. Tried on a small tmpfs when root may mount one, and always
# with a file-size limit (the program ignores SIGXFSZ, so the limit is a write
# error, not a kill).
source "$(dirname "$0")/e2e_lib.bash" "$1"

cp "$here/../../samples/house.bmp" pic.bmp
old="an earlier drawing, to be kept whole"
full_text() { printf '%s' "${E}Output file \"$1\" error. Cannot expand stream"; }

# 157 x 252 dots (-s9) make a file of 10025 bytes.
expect "-s9 output size" [ "$(gra_size 157 252)" -eq 10025 ]

mkdir limit
printf '%s' "$old" >limit/out.gra
# 4 blocks of 512 bytes: the first buffer of 2048 bytes fits, the next does not.
check "file-size limit" 4 "$(full_text limit/out.gra)$N" bash -c 'ulimit -f 4; exec "$0" "$@"' \
  "$prog" pic.bmp limit/out.gra -i -s9
expect "file-size limit: the reason" grep -qx "dudivizi: limit/out.gra: File too large" "$scratch/err"
expect "file-size limit: output kept" [ "$(cat limit/out.gra)" = "$old" ]
expect "file-size limit: no temporary file" only_files limit out.gra
check_wrote "file-size limit, small output" limit/out.gra 20 20 bash -c 'ulimit -f 4; exec "$0" "$@"' \
  "$prog" pic.bmp limit/out.gra -i -w20h20
expect "small output fits" [ "$(stat -c %s limit/out.gra)" -eq "$(gra_size 20 20)" ]

if is_root && mkdir disk && mount -t tmpfs -o size=16k tmpfs disk 2>/dev/null; then
  cleanup_hooks+=("umount '$work/disk'")
  printf '%s' "$old" >disk/out.gra
  # Leave one free page: the output needs three.
  head -c 8192 /dev/zero >disk/filler 2>/dev/null || true
  check "full tmpfs" 4 "$(full_text disk/out.gra)$N" "$prog" pic.bmp disk/out.gra -i -s9
  expect "full tmpfs: the reason" grep -qx "dudivizi: disk/out.gra: No space left on device" "$scratch/err"
  expect "full tmpfs: output kept" [ "$(cat disk/out.gra)" = "$old" ]
  expect "full tmpfs: no temporary file" only_files disk out.gra filler
  rm disk/filler
  check_wrote "tmpfs with room" disk/out.gra 157 252 "$prog" pic.bmp disk/out.gra -i -s9
  expect "tmpfs with room: whole file" [ "$(stat -c %s disk/out.gra)" -eq 10025 ]
else
  echo "note: no small tmpfs (needs root and mount); tried the file-size limit only"
fi
finish
