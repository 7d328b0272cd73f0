// A module beside the program, loaded the first time one of its entries is
// asked for and kept to the end of the process.
#pragma once

#include <string>

// The entry `symbol` of the module at `path`; null with `error` set when the
// module or the entry cannot be had.
void* ModuleEntry(const std::string& path, const char* symbol, std::string& error);
