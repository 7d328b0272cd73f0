#include "platform/loaded_display.h"

#include "platform/loaded_module.h"

TLoadedDisplay::~TLoadedDisplay() {
  // The backend goes first; the module stays loaded to the end of the
  // process, as the window system's libraries may still have work queued.
  real_.reset();
}

bool TLoadedDisplay::StartVideo() {
  if (!real_) {
    using Create = TDisplay* (*)();
    auto create = reinterpret_cast<Create>(ModuleEntry(modulePath_, "DudiviziCreateWindowDisplay", moduleError_));
    if (!create) return false;
    real_.reset(create());
  }
  return real_->StartVideo();
}
