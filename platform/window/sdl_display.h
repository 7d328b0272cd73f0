// The graphics screen in a desktop window (SDL2): the 640 x 480 picture at
// the largest whole-number scale that fits the desktop, sharp pixels, the
// pointer drawn over it; keys as PC scan codes with the BIOS shift state.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class TSdlDisplay : public TDisplay {
 public:
  TSdlDisplay() = default;
  TSdlDisplay(const TSdlDisplay&) = delete;
  TSdlDisplay& operator=(const TSdlDisplay&) = delete;
  ~TSdlDisplay() override;

  // Only the desktop's own drivers (x11, wayland) unless SDL_VIDEODRIVER names one.
  bool StartVideo() override;
  bool OpenScreen() override;
  void CloseScreen() override;
  bool ScreenOpen() const override { return window_ != nullptr; }
  void Present(const std::uint8_t* pixels, const PointerOverlay& pointer) override;
  void WaitEvents(int timeoutMs, InputSink& sink) override;
  void WarpPointer(int x, int y) override;

 private:
  void Show();

  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<std::uint8_t> frame_;
};
