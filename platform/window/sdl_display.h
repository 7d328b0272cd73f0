// The graphics screen in a desktop window (SDL2): the 640 x 480 picture,
// opened at the largest whole-number scale that fits the desktop, scaled to
// whatever size the window is given (see platform/screen_fit.h), the pointer
// drawn over it; F11 switches to full screen and back. Keys as PC scan codes
// with the BIOS shift state, and while the program asks for it the text the
// keys type in the user's layout; the pointer's own warps are not reported back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/screen_fit.h"
#include "platform/warp_filter.h"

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
  void SetDocumentName(std::string_view name) override;
  // SDL's text input: the characters of the user's keyboard layout.
  bool SetTextInput(bool on) override;
  TDisplayFailure Failure() const override { return {failedWhat_.c_str(), failedWhy_.c_str()}; }

 private:
  void Fail(std::string what, std::string why);
  void Show();
  TScreenFit WindowFit() const;
  // Hands a position the host reported in window pixels on as a screen
  // position, unless it is no movement of the user's.
  void ReportPointer(int x, int y, std::uint32_t ms, InputSink& sink);
  void ToggleFullScreen();
  // Hands the characters of a text input event on, while text input is on.
  void ReportText(const char* text, InputSink& sink);

  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<std::uint8_t> frame_;
  TWarpFilter warps_;
  TPixel pointerAt_;  // where the program's pointer was last shown, screen pixels
  bool pointerShown_ = false;
  std::uint8_t shiftReported_ = 0;  // the shift state the sink was last told
  bool textInput_ = false;
  std::uint16_t keyModifiers_ = 0;  // SDL's modifiers of the last key pressed, which a text event follows
  static constexpr const char* kProgramName = "Dudivizi";
  std::string title_ = kProgramName;
  std::string failedWhat_, failedWhy_;
};
