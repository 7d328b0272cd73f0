#include "platform/loaded_display.h"

#include <dlfcn.h>

TLoadedDisplay::~TLoadedDisplay() {
  // The backend goes first; the module stays loaded to the end of the
  // process, as the window system's libraries may still have work queued.
  real_.reset();
}

bool TLoadedDisplay::StartVideo() {
  if (!real_) {
    if (!module_) module_ = dlopen(modulePath_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module_) return false;
    using Create = TDisplay* (*)();
    auto create = reinterpret_cast<Create>(dlsym(module_, "DudiviziCreateWindowDisplay"));
    if (!create) return false;
    real_.reset(create());
  }
  return real_->StartVideo();
}
