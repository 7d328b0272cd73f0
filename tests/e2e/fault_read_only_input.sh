#!/usr/bin/env bash
# A picture on a read-only file system converts: the input is only ever
# opened for reading. Root ignores file modes, so this needs a read-only
# mount; skipped when it cannot be made.
source "$(dirname "$0")/e2e_lib.bash" "$1"

is_root || { echo "skip: needs root for a read-only mount"; exit 77; }
mkdir ro
mount -t tmpfs -o size=64k tmpfs ro 2>/dev/null || { echo "skip: cannot mount"; exit 77; }
cleanup_hooks+=("umount '$work/ro'")
cp "$here/../../samples/house.bmp" ro/pic.bmp
picture batch_pcx/mono_default.pcx ro/pic.pcx
mount -o remount,ro ro
expect "the mount is read-only" bash -c '! touch ro/probe 2>/dev/null'

check_wrote "read-only BMP" out.gra 95 140 "$prog" ro/pic.bmp out.gra -i -s2
expect "BMP output" [ "$(stat -c %s out.gra)" -eq "$(gra_size 95 140)" ]
check_wrote "read-only PCX" pcx.gra 76 112 "$prog" ro/pic.pcx pcx.gra -i
expect "PCX output" [ "$(stat -c %s pcx.gra)" -eq "$(gra_size 76 112)" ]
# The output beside a read-only input cannot be written: the create fails.
check "output on the read-only mount" 2 "${E}Output file \"ro/pic.gra\" error. Cannot initialize stream$N" \
  "$prog" ro/pic.bmp -i
expect "read-only mount: the reason" grep -qx "dudivizi: ro/pic.gra: Read-only file system" "$scratch/err"
finish
