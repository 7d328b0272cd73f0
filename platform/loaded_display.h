// A display whose backend lives in a module loaded when the display is first
// started. A batch conversion never starts it, so it never loads the window
// system's libraries (dozens of them): it starts in a fraction of the time
// and memory. A module that cannot be loaded is a display that cannot start.
#pragma once

#include <memory>
#include <string>

#include "platform/display.h"

class TLoadedDisplay : public TDisplay {
 public:
  explicit TLoadedDisplay(std::string modulePath) : modulePath_(std::move(modulePath)) {}
  TLoadedDisplay(const TLoadedDisplay&) = delete;
  TLoadedDisplay& operator=(const TLoadedDisplay&) = delete;
  ~TLoadedDisplay() override;

  bool StartVideo() override;
  bool OpenScreen() override { return real_ && real_->OpenScreen(); }
  void CloseScreen() override {
    if (real_) real_->CloseScreen();
  }
  bool ScreenOpen() const override { return real_ && real_->ScreenOpen(); }
  void Present(const std::uint8_t* pixels, const PointerOverlay& pointer) override {
    if (real_) real_->Present(pixels, pointer);
  }
  void WaitEvents(int timeoutMs, InputSink& sink) override {
    if (real_) real_->WaitEvents(timeoutMs, sink);
  }
  void WarpPointer(int x, int y) override {
    if (real_) real_->WarpPointer(x, y);
  }
  void SetDocumentName(std::string_view name) override {
    if (real_) real_->SetDocumentName(name);
  }
  bool SetTextInput(bool on) override { return real_ && real_->SetTextInput(on); }
  // The module's path and the loader's words when it could not be loaded.
  TDisplayFailure Failure() const override {
    return real_ ? real_->Failure() : TDisplayFailure{modulePath_.c_str(), moduleError_.c_str()};
  }

 private:
  std::string modulePath_;
  std::string moduleError_;
  std::unique_ptr<TDisplay> real_;
};
