// The chain of exit procedures: everything the program changed on the host
// (terminal mode, a half-written output file, the window) is undone here, on
// every way of ending: normal end, error stop, Ctrl+C or SIGTERM.
#pragma once

namespace exitchain {

// A procedure must be safe to call from a signal handler (it may only use
// async-signal-safe calls such as tcsetattr, unlink, write).
using Procedure = void (*)();

// Puts a procedure at the head of the chain; the last one pushed runs first.
void Push(Procedure procedure);
// Takes a procedure out again once what it undoes is gone.
void Remove(Procedure procedure);
// Runs every procedure once, head first, and empties the chain.
void RunAll();
// Empties the chain without running it: a child process forked to do part of
// the work leaves what its parent changed (the terminal's mode, the mouse) to
// the parent, and undoes only what it changes itself.
void Forget();
// Every signal that ends the program (SIGINT, SIGQUIT, SIGTERM, SIGHUP,
// SIGPIPE and the run-time faults) runs the chain and then ends the program by
// the same signal; SIGXFSZ is ignored so that a file-size limit is a write error.
void InstallSignalHandlers();

}  // namespace exitchain
