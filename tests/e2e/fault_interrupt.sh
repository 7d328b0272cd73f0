#!/usr/bin/env bash
# Ctrl+C (SIGINT) and SIGTERM in the middle of a run end the program by that
# signal, leave no output file, complete or partial, and an existing one as
# it was, and give the terminal back in the mode it had.
#  - While the picture is read: the input is a FIFO that the test feeds and
#    then holds open; the program runs in a terminal (tmux) and Ctrl+C is
#    typed there, SIGTERM sent to it.
#  - While the output is written: the sync of the temporary file is held up
#    (strace's fault injection), and the signal arrives before it is renamed.
source "$(dirname "$0")/e2e_lib.bash" "$1"

old="an earlier drawing, to be kept whole"
picture batch_pcx/mono_default.pcx header.pcx
head -c 128 header.pcx >head.bin
tried=0

wait_for() {  # seconds, condition...
  local tries=$(($1 * 20))
  shift
  while ((tries-- > 0)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

if command -v tmux >/dev/null; then
  tried=1
  export TERM=${TERM:-xterm}
  sock=$scratch/tmux.sock  # the server's socket, removed with the scratch folder
  cleanup_hooks+=("tmux -S '$sock' kill-server 2>/dev/null")
  cat >run.sh <<EOS
# The shell must live on to record what the program left. A trap, not an
# ignored signal: a signal ignored from the start stays ignored by the program.
trap : INT
cd "$work"
stty -g >before.\$3
"$prog" "\$1" "\$2" -i
echo \$? >rc.\$3
stty -g >after.\$3
EOS
  for how in INT TERM; do
    rm -f in.pcx && mkfifo in.pcx
    printf '%s' "$old" >out.gra
    tmux -S "$sock" -f /dev/null new-session -d -x 80 -y 25 "bash '$work/run.sh' in.pcx out.gra $how"
    shell=$(tmux -S "$sock" display -p '#{pane_pid}')
    tty=$(tmux -S "$sock" display -p '#{pane_tty}')
    exec 3<>in.pcx  # held open for writing; opening it so never waits
    cat head.bin >&3
    printf '\x01\x02' >&3  # a little of the picture; then it waits for more
    program=""
    wait_for 10 eval 'program=$(pgrep -P "$shell")' || true
    wait_for 10 grep -qs pipe_read "/proc/$program/wchan" || sleep 1
    during=$(stty -g -F "$tty")
    if [ "$how" = INT ]; then
      tmux -S "$sock" send-keys C-c
      want=130
    else
      [ -z "$program" ] || kill -TERM "$program"
      want=143
    fi
    wait_for 10 test -s "rc.$how" || true
    exec 3>&-
    tmux -S "$sock" kill-server 2>/dev/null || true
    expect "SIG$how while reading: exit code $(cat "rc.$how" 2>/dev/null), expected $want" \
      [ "$(cat "rc.$how" 2>/dev/null)" = "$want" ]
    expect "SIG$how while reading: the program had changed the terminal" [ "$during" != "$(cat "before.$how")" ]
    expect "SIG$how while reading: terminal restored" cmp -s "before.$how" "after.$how"
    expect "SIG$how while reading: output kept" [ "$(cat out.gra)" = "$old" ]
    expect "SIG$how while reading: no other file" only_files . in.pcx out.gra run.sh header.pcx head.bin \
      before.$how after.$how rc.$how $( [ "$how" = TERM ] && echo before.INT after.INT rc.INT )
  done
else
  echo "note: no tmux; not tried while reading"
fi

if command -v strace >/dev/null && strace -qq -o /dev/null true 2>/dev/null; then
  tried=1
  cp "$here/../../samples/house.bmp" pic.bmp
  for how in INT TERM; do
    rm -rf slow && mkdir slow
    printf '%s' "$old" >slow/out.gra
    rc=0
    # A job started with & would have SIGINT ignored: env gives it back.
    strace -f -qq -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=3000000 \
      env --default-signal=INT "$prog" pic.bmp slow/out.gra -i -s9 </dev/null >/dev/null &
    tracer=$!
    expect "SIG$how while writing: temporary file made" wait_for 20 compgen -G "slow/.out.gra.*" >/dev/null
    kill -"$how" "$(pgrep -P "$tracer")" || true
    wait "$tracer" || rc=$?
    want=$((128 + $(kill -l "$how")))
    expect "SIG$how while writing: exit code $rc, expected $want" [ "$rc" -eq "$want" ]
    expect "SIG$how while writing: output kept" [ "$(cat slow/out.gra)" = "$old" ]
    expect "SIG$how while writing: temporary file removed" only_files slow out.gra
  done
else
  echo "note: no strace, or it may not trace here; not tried while writing"
fi

((tried)) || { echo "skip: neither tmux nor strace"; exit 77; }
finish
