// Where the program finds its own files (the letter table, its modules).
#pragma once

#include <string>
#include <string_view>

// The file beside the program when it is there (a build folder, or the
// program copied with its files). Otherwise, for a program in a folder named
// bin, the file in the installation's folder for it, installedFolder taken
// from bin's parent ("share/dudivizi" for /usr/bin/dudivizi gives
// /usr/share/dudivizi/FILE); for any other program the path beside it.
std::string ProgramFile(std::string_view programPath, std::string_view installedFolder,
                        std::string_view fileName);

// The running program's own file (from /proc/self/exe), else argv0 as given.
std::string OwnProgramPath(const char* argv0);
