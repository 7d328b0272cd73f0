// Standard output as the file a graphic is written to: the name "-", and the
// other names that lead to the very pipe, file or device it is open on.
#pragma once

#include <string>

// The output name that stands for standard output (and the input name that
// stands for standard input).
inline constexpr char kStandardStreamName[] = "-";

// Whether name stands for standard output: "-", or a name that leads to the
// pipe, socket, file or device standard output is open on ("/dev/stdout",
// "/proc/self/fd/1", the file the shell sent it to).
bool IsStandardOutput(const std::string& name);

// Whether standard output is a terminal.
bool StandardOutputIsTerminal();

// Whether standard output is a character device (a terminal, /dev/null):
// text and a graphic mixed there spoil no file.
bool StandardOutputIsDevice();
