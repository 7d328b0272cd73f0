#!/usr/bin/env bash
# The embosser's queue through a real print server: a queue made with
# `lpadmin -m dudivizi.ppd` on the installed driver takes a PNG, a PDF and a
# .gra with options, and its device receives exactly the bytes of the batch
# conversion of the same file with the same switches (the .gra unchanged);
# the options are those `lpoptions -l` lists; a queue whose device fails
# ends the job as CUPS reports it.
source "$(dirname "$0")/e2e_lib.bash" "$1"
fixtures=$2
source "$here/cupsd_lib.bash"
start_cupsd
start_listener

expect "lpinfo -m lists the driver" bash -c 'lpinfo -m | grep -q "^dudivizi.ppd "'
admin -p embosser -E -v "socket://127.0.0.1:$device_port" -m dudivizi.ppd
# lpoptions -l names the options as lp -o takes them, with the defaults marked.
lpoptions -p embosser -l >"$scratch/options"
for line in "PageSize/Paper: \*A4 A4Rotated A3" "DotDistance/Dot distance: \*2.5mm 2.0mm 1.6mm" \
  "Darkness/Darkness: 0 1 2 \*3 4 5 6 7 8 9" "Lightness/Lightness: \*Auto 1 2 3 4 5 6 7 8 9" \
  "Resize/Fit the picture to the paper: \*True False" "ConversionMode/Conversion: \*Plain Outline Textures"; do
  expect "lpoptions lists $line" grep -qx "$line" "$scratch/options"
done

cp "$fixtures/png_rgb.png" chart.png
cp "$fixtures/vector.pdf" page.pdf
cp "$here/../../samples/house.bmp" house.bmp
"$prog" house.bmp drawn.gra -i -s5 >/dev/null

# Each job: the lp options, the file, and the switches of the same batch run.
jobs=(
  "-o PageSize=A4Rotated -o DotDistance=2.0mm -o Darkness=5|chart.png|-s5 -d5"
  "-o Lightness=7 -o Resize=False|chart.png|-t7 -r"
  "-o PageSize=A3 -o DotDistance=1.6mm|page.pdf|-s9"
  "-o Darkness=0|house.bmp|-d0"
  "-o ConversionMode=Outline -o DotDistance=2.0mm|chart.png|-s2 --outline"
  "-o ConversionMode=Textures|page.pdf|--textures"
  "|chart.png|"
  "-o Darkness=9|drawn.gra|"
)
n=0
for job in "${jobs[@]}"; do
  IFS='|' read -r options file switches <<<"$job"
  n=$((n + 1))
  # shellcheck disable=SC2086  # options and switches are lists of words
  lp -d embosser $options "$file" >/dev/null
  wait_received $n || { fail=1; continue; }
  if [ "${file##*.}" = gra ]; then
    cp "$file" "want$n.gra"
  else
    # shellcheck disable=SC2086
    "$prog" "$file" "want$n.gra" -i $switches >/dev/null
  fi
  expect "job $n ($options $file) is the batch conversion with switches '$switches'" \
    cmp "$device_out/$n" "want$n.gra"
done

# The queue's defaults, set as an administrator sets them, are the filter's.
admin -p embosser -o Darkness-default=6 -o PageSize-default=A3
lp -d embosser chart.png >/dev/null
n=$((n + 1))
"$prog" chart.png "want$n.gra" -i -s7 -d6 >/dev/null
wait_received $n && expect "queue defaults give -s7 -d6" cmp "$device_out/$n" "want$n.gra"

# Two copies: the whole graphic twice.
lp -d embosser -n 2 drawn.gra >/dev/null
n=$((n + 1))
wait_received $n && expect "two copies" cmp "$device_out/$n" <(cat drawn.gra drawn.gra)

# A picture the program refuses: the job ends with the program's reason.
printf 'not a picture' >broken.png
id=$(lp -d embosser -o document-format=image/png broken.png | sed -E 's/.*embosser-([0-9]+).*/\1/')

# A device that refuses the connection: the backend gives up after its
# connection timeout, and the queue's error policy aborts the job.
dead=$(free_port)
admin -p deadend -E -v "socket://127.0.0.1:$dead/?contimeout=1" -m dudivizi.ppd -o printer-error-policy=abort-job
dead_id=$(lp -d deadend drawn.gra | sed -E 's/.*deadend-([0-9]+).*/\1/')

job_state() {  # job id: its state and its message, as the server gives them
  cat >"$scratch/job.test" <<'EOF'
{
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri job-uri $uri
  ATTR keyword requested-attributes job-state,job-printer-state-message
  STATUS successful-ok
  DISPLAY job-state
  DISPLAY job-printer-state-message
}
EOF
  ipptool -c "ipp://127.0.0.1:$cups_port/jobs/$1" "$scratch/job.test" 2>/dev/null | tail -1
}
wait_ended() {  # job id
  local i state
  for i in $(seq 300); do
    state=$(job_state "$1")
    case $state in processing-stopped* | aborted* | canceled* | completed*) echo "$state"; return 0 ;; esac
    sleep 0.1
  done
  echo "$state"
}
broken=$(wait_ended "$id")
# CUPS stops a job whose filter fails, for the administrator to cancel or
# restart; the filter's reason is in its log (and mostly the job's message,
# unless the server's "Filter failed" came last).
expect "a picture the program refuses stops its job ($broken)" grep -q '^processing-stopped,' <<<"$broken"
expect "... and the log gives the program's reason" grep -qF "[Job $id] Dudivizi could not convert the picture \
(exit code 10): picture.png: its first bytes are not those of a PNG picture" "$cups_root/log/error_log"
cancel "$id"
dead_state=$(wait_ended "$dead_id")
expect "a failing device aborts its job as CUPS reports it ($dead_state)" \
  grep -q '^aborted,' <<<"$dead_state"
expect "the printer says why" bash -c 'lpstat -p deadend -l | grep -q "not responding"'
expect "the device received nothing more" [ ! -e "$device_out/$((n + 1))" ]
expect "no process of the server or its jobs is left" stop_print_server
finish
