#!/usr/bin/env bash
# Files the user may not touch, run as an unprivileged user (root ignores
# file modes): a missing or unreadable input, an unreadable braille graphic
# (never taken for a new, empty one), an output folder that does not exist or
# may not be written, an existing output that may not be written. Each stops
# with the file's error and code 2 and leaves every file as it was.
source "$(dirname "$0")/e2e_lib.bash" "$1"

is_root || { echo "skip: needs root to run as another user"; exit 77; }
command -v setpriv >/dev/null || { echo "skip: no setpriv"; exit 77; }
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }

# The program and its letter table where the user can run them.
mkdir bin
cp "$prog" bin/dudivizi
cp "$(dirname "$prog")/raradezi.zaz" bin/
chmod 755 bin bin/dudivizi
chmod 644 bin/raradezi.zaz
run=$work/bin/dudivizi

mkdir u locked
chown nobody u
cd u
cp "$here/../../samples/house.bmp" pic.bmp
cp pic.bmp secret.bmp
printf '\x1b\x35\x00\x1b\x07OOOO\r\n\x1b\x06\x1a' >drawing.gra
printf 'kept' >kept.gra
cp drawing.gra ../drawing.copy
chmod 600 secret.bmp drawing.gra
chmod 644 pic.bmp kept.gra
in_err() { printf '%s' "${E}Input file \"$1\" error. Cannot initialize stream"; }
out_err() { printf '%s' "${E}Output file \"$1\" error. Cannot initialize stream"; }

check "missing input" 2 "$(in_err nothere.bmp)$N" as_nobody "$run" nothere.bmp out.gra -i
check "unreadable input" 2 "$(in_err secret.bmp)$N" as_nobody "$run" secret.bmp out.gra -i
check "unreadable braille graphic" 2 "$(in_err drawing.gra)$N" as_nobody "$run" drawing.gra -i
check "output folder missing" 2 "$(out_err nodir/out.gra)$N" as_nobody "$run" pic.bmp nodir/out.gra -i
check "output folder not writable" 2 "$(out_err ../locked/out.gra)$N" as_nobody "$run" pic.bmp ../locked/out.gra -i
check "output not writable" 2 "$(out_err kept.gra)$N" as_nobody "$run" pic.bmp kept.gra -i
expect "nothing written" only_files . pic.bmp secret.bmp drawing.gra kept.gra
expect "nothing written in the locked folder" only_files ../locked
expect "braille graphic unchanged" cmp -s drawing.gra ../drawing.copy
expect "output unchanged" [ "$(cat kept.gra)" = kept ]
expect "input unchanged" cmp -s pic.bmp "$here/../../samples/house.bmp"

# What the user may write is written: a new file gets 0666 less the umask, a
# replaced one keeps its mode.
check_wrote "new output" new.gra 76 112 as_nobody bash -c 'umask 027; exec "$0" "$@"' "$run" pic.bmp new.gra -i
expect "new output mode" [ "$(stat -c %a new.gra)" = 640 ]
as_nobody bash -c 'printf old >mine.gra; chmod 604 mine.gra'
check_wrote "replaced output" mine.gra 76 112 as_nobody "$run" pic.bmp mine.gra -i
expect "replaced output mode" [ "$(stat -c %a mine.gra)" = 604 ]
expect "replaced output size" [ "$(stat -c %s mine.gra)" -eq "$(gra_size 76 112)" ]
finish
