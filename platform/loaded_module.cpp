#include "platform/loaded_module.h"

#include <dlfcn.h>

void* ModuleEntry(const std::string& path, const char* symbol, std::string& error) {
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    error = why ? why : "it cannot be loaded";
    // The loader names the file first; the caller names it already.
    if (error.starts_with(path + ": ")) error.erase(0, path.size() + 2);
    return nullptr;
  }
  void* entry = dlsym(module, symbol);
  if (!entry) error = "it has no entry " + std::string(symbol);
  return entry;
}
