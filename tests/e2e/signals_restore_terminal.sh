#!/usr/bin/env bash
# Ways of ending from outside while the program waits for a key on a terminal
# (Ctrl+\, the reader of its output going away, a kill): each ends it by that
# signal with the terminal back in its own mode.
set -euo pipefail
prog=$1
command -v python3 >/dev/null || exit 77
python3 - "$prog" <<'PY'
import os, pty, resource, signal, sys, termios, time

prog = sys.argv[1]
failures = 0

def wait_for(fd, text, seconds=10):
    seen = b""
    end = time.time() + seconds
    while time.time() < end and text not in seen:
        try:
            seen += os.read(fd, 4096)
        except OSError:
            break
    return text in seen

def run(name, how, want_signal):
    global failures
    out_read, out_write = os.pipe()
    pid, fd = pty.fork()
    if pid == 0:
        signal.signal(signal.SIGPIPE, signal.SIG_DFL)
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        os.close(out_read)
        if how == "pipe":
            os.dup2(out_write, 1)  # output into a pipe, keys from the terminal
        os.execv(prog, [prog, "-?"])
    os.close(out_write)
    source = out_read if how == "pipe" else fd
    if not wait_for(source, b"Press Y to run Dudivizi"):
        print(f"FAIL {name}: no usage screen"); failures += 1
    before = termios.tcgetattr(fd)
    if how == "quit":
        os.write(fd, b"\x1c")
    elif how == "pipe":
        os.close(out_read)  # nobody reads the program's output any more
        os.write(fd, b"n")
    else:
        os.kill(pid, signal.SIGTERM)
    _, status = os.waitpid(pid, 0)
    mode = termios.tcgetattr(fd)[3]
    if not os.WIFSIGNALED(status) or os.WTERMSIG(status) != want_signal:
        print(f"FAIL {name}: wait status {status}"); failures += 1
    if not mode & termios.ICANON or not mode & termios.ECHO:
        print(f"FAIL {name}: terminal left without line editing or echo"); failures += 1
    if before[3] & termios.ECHO:
        print(f"FAIL {name}: the program did not take the terminal's keys one by one"); failures += 1
    os.close(fd)

run("Ctrl+\\", "quit", signal.SIGQUIT)
run("closed output pipe", "pipe", signal.SIGPIPE)
run("SIGTERM", "term", signal.SIGTERM)
sys.exit(1 if failures else 0)
PY
echo "terminal restored on every signal"
