#!/usr/bin/env bash
# --print QUEUE through a real print server: the batch run writes its file as
# always and the queue's device receives exactly its bytes (a raw job, even
# on a queue whose filter would convert); a missing queue, a queue that
# rejects jobs, a stopped server and a missing print module are each a clear
# message and exit code 9 with the file written; a name that cannot be a
# queue's is refused (10) before anything is written.
source "$(dirname "$0")/e2e_lib.bash" "$1"
fixtures=$2
source "$here/cupsd_lib.bash"
start_cupsd
start_listener
admin -p embosser -E -v "socket://127.0.0.1:$device_port" -m dudivizi.ppd

cp "$fixtures/png_rgb.png" chart.png
cp "$here/../../samples/house.bmp" house.bmp
not_printed() {  # output name, sentence
  printf '%s' "${banner}$(wrote_line "$1" "$3" "$4")"$'\n'"${E#"$banner"}Output file \"$1\" is written but not printed: $2"$'\n'
}

run_it "$prog" chart.png out.gra -i -s2 --print embosser
compare "--print sends the file" 0 "${banner}$(wrote_line out.gra 95 140)"$'\n'"Sent to embosser: job 1."$'\n'
wait_received 1 && expect "the device gets the file's bytes" cmp "$device_out/1" out.gra

# The option's value may follow "=", and the name of a PCX or BMP run too.
run_it "$prog" house.bmp -i --print=embosser
expect "--print=QUEUE: exit 0 ($rc)" [ $rc -eq 0 ]
wait_received 2 && expect "... the device gets house.gra" cmp "$device_out/2" house.gra

rm -f out.gra
run_it "$prog" chart.png out.gra -i -s2 --print nosuch
compare "a missing queue" 9 "$(not_printed out.gra 'there is no print queue "nosuch" (lpstat -p lists the queues).' 95 140)"$'\n'
expect "... says why on standard error" grep -qx "dudivizi: nosuch: no such print queue" "$scratch/err"
expect "... and the file is written" cmp -s out.gra "$device_out/1"

cupsreject embosser
run_it "$prog" chart.png out.gra -i -s2 --print embosser
compare "a queue that rejects jobs" 9 \
  "$(not_printed out.gra 'the print queue "embosser" does not accept jobs (cupsaccept embosser lets it).' 95 140)"$'\n'
cupsaccept embosser

rm -f out.gra
run_it "$prog" chart.png out.gra -i -s2 --print "two words"
compare "a name that cannot be a queue's" 10 \
  "${E#"$banner"}Option --print needs the name of a print queue (lpstat -p lists them); \"two words\" is not one."$'\n'
expect "... writes nothing" [ ! -e out.gra ]

# A copy of the program without its print module.
mkdir alone
cp "$prog" "$(dirname "$prog")/raradezi.zaz" alone/
run_it alone/dudivizi house.bmp alone.gra -i --print embosser
expect "without the print module: exit 9 ($rc)" [ $rc -eq 9 ]
expect "... names the module" grep -q "is written but not printed: the print module \".*alone/dudivizi-print.so\" cannot be loaded" "$scratch/out"
expect "... and the file is written" [ -s alone.gra ]

expect "the device received only the two jobs" [ ! -e "$device_out/3" ]
expect "no process of the server or its jobs is left" stop_print_server
run_it "$prog" chart.png out.gra -i -s2 --print embosser
compare "a stopped print server" 9 \
  "$(not_printed out.gra 'the print server does not answer; is CUPS running (systemctl start cups)?' 95 140)"$'\n'
expect "... says where it looked" grep -qx "dudivizi: print server: no answer at 127.0.0.1:$cups_port" "$scratch/err"
finish
