#!/usr/bin/env bash
# The output name as the user gave it: without an ending it gets ".gra" (as
# the options form does), except a name of something that is not a file (a
# device such as /dev/null, a pipe), which is written as it is.
source "$(dirname "$0")/e2e_lib.bash" "$1"

cp "$here/../../samples/house.bmp" house.bmp
mkdir sub
mkfifo pipe

check_wrote "a name without an ending" out.gra 76 112 "$prog" house.bmp out -i
expect "... is written as out.gra" [ -f out.gra ] && [ ! -e out ]
check_wrote "in a folder" sub/plan.gra 76 112 "$prog" house.bmp sub/plan -i
expect "... is written as sub/plan.gra" only_files sub plan.gra
# The form left at once (its keys end at once): the name as given there.
run_it "$prog" house.bmp typed
expect "with the options form too" [ "$(tail -n 1 "$scratch/out")" = "$(wrote_line typed.gra 76 112)" ]
expect "... written as typed.gra" [ -f typed.gra ] && [ ! -e typed ]

run_it "$prog" house.bmp /dev/null -i
compare "a device keeps its name" 0 "$banner$(wrote_line /dev/null 76 112 out.gra)$N"
expect "... and no file beside it" [ ! -e /dev/null.gra ]
cat pipe >from_pipe &
reader=$!
run_it "$prog" house.bmp pipe -i
wait "$reader"
compare "a named pipe keeps its name" 0 "$banner$(wrote_line pipe 76 112 out.gra)$N"
expect "... and gets the graphic" cmp -s from_pipe out.gra
finish
