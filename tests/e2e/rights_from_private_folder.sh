#!/usr/bin/env bash
# The tests that give up the rights of root, run as root from a folder that
# no other user may enter, as when a clone lies in a home folder (mode 0700,
# Debian's default): each copies what it runs to a place the unprivileged
# user can reach, and passes. Here the build's programs and the proof tool's
# test program are copied into such a folder and those tests run from there.
source "$(dirname "$0")/e2e_lib.bash" "$1"
fixtures=$2
build=$(dirname "$prog")

is_root || { echo "skip: the tests that give up root's rights run as root only"; exit 77; }
command -v setpriv >/dev/null || { echo "skip: no setpriv"; exit 77; }

mkdir -m 700 home
mkdir -m 700 home/build
for file in dudivizi raradezi.zaz dudivizi-window.so dudivizi-proof tests/proof_tests; do
  [ -e "$build/$file" ] && cp "$build/$file" home/build/
done
private=$work/home/build
expect "the folder is closed to other users" \
  bash -c '! setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$1"' _ "$private/dudivizi"

for script in reasons fault_permissions; do
  bash "$here/$script.sh" "$private/dudivizi" "$fixtures" >"$scratch/$script.log" 2>&1 ||
    { echo "FAIL $script.sh from a private folder:"; cat "$scratch/$script.log"; fail=1; }
done
if [ -x "$private/proof_tests" ]; then
  DUDIVIZI_PROOF_PROGRAM=$private/dudivizi-proof "$private/proof_tests" --gtest_filter='ProofRefusals.*' \
    >"$scratch/proof.log" 2>&1 || { echo "FAIL the proof's refusals from a private folder:"; tail -20 "$scratch/proof.log"; fail=1; }
fi
finish
