#include "platform/window/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "platform/hid_scan_codes.h"
#include "platform/palette.h"
#include "platform/shift_state.h"
#include "platform/utf8.h"

namespace {

// Room for the window's frame and the desktop's panels.
constexpr int kDesktopMargin = 64;

std::uint8_t BiosShiftState(Uint16 mod) {
  std::uint8_t state = 0;
  if (mod & KMOD_RSHIFT) state |= ssRightShift;
  if (mod & KMOD_LSHIFT) state |= ssLeftShift;
  if (mod & KMOD_CTRL) state |= ssCtrl;
  if (mod & KMOD_ALT) state |= ssAlt;
  if (mod & KMOD_NUM) state |= ssNumLock;
  if (mod & KMOD_CAPS) state |= ssCapsLock;
  return state;
}

int WholeScale() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  const int scale = std::min(usable.w / kScreenWidth, (usable.h - kDesktopMargin) / kScreenHeight);
  return std::max(scale, 1);
}

}  // namespace

TSdlDisplay::~TSdlDisplay() {
  CloseScreen();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

void TSdlDisplay::Fail(std::string what, std::string why) {
  failedWhat_ = std::move(what);
  failedWhy_ = std::move(why);
}

bool TSdlDisplay::StartVideo() {
  if (videoStarted_) return true;
  // Ctrl+C and SIGTERM stay the program's own: they end it, not close the window.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if (chosen && *chosen) {
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoStarted_) Fail(std::string("SDL_VIDEODRIVER=") + chosen, SDL_GetError());
    return videoStarted_;
  }
  // Without a desktop SDL would fall back to an invisible offscreen window:
  // only the desktop's drivers, each only where its display is named.
  Fail("DISPLAY", "not set; the editor's window needs an X11 or Wayland display");
  bool refused = false;
  for (auto [driver, display] : {std::pair{"x11", "DISPLAY"}, std::pair{"wayland", "WAYLAND_DISPLAY"}}) {
    const char* name = std::getenv(display);
    if (!name || !*name) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      videoStarted_ = true;
      return true;
    }
    // The first display named is the one the user most likely meant.
    if (!refused) Fail(name, std::string("the display refused the connection (") + SDL_GetError() + ")");
    refused = true;
  }
  return false;
}

bool TSdlDisplay::OpenScreen() {
  if (window_) return true;
  if (!StartVideo()) return false;
  const int scale = WholeScale();
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (!window_) {
    Fail("window", SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_) {
    // Palettized textures are not supported: indices are expanded to ARGB.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
  }
  if (!renderer_ || !texture_) {
    Fail("window", SDL_GetError());
    CloseScreen();
    return false;
  }
  SDL_ShowCursor(SDL_DISABLE);
  // Characters come from the scan codes and the shift state; text input only
  // while the program asks for text (SetTextInput).
  SDL_StopTextInput();
  textInput_ = false;
  frame_.assign(kScreenWidth * kScreenHeight, 0);
  warps_.Opened();
  pointerShown_ = false;
  return true;
}

void TSdlDisplay::CloseScreen() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

void TSdlDisplay::Present(const std::uint8_t* pixels, const PointerOverlay& pointer) {
  if (!texture_) return;
  std::memcpy(frame_.data(), pixels, frame_.size());
  pointerAt_ = {pointer.X, pointer.Y};
  pointerShown_ = true;
  if (pointer.Visible && pointer.Shape)
    DrawPointer(frame_, *pointer.Shape, pointer.HotX, pointer.HotY, pointer.X, pointer.Y);
  void* target = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &target, &pitch) != 0) return;
  for (int y = 0; y < kScreenHeight; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target) + y * pitch);
    const std::uint8_t* source = frame_.data() + y * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) row[x] = 0xFF000000u | DefaultPalette[source[x] & 15];
  }
  SDL_UnlockTexture(texture_);
  Show();
}

void TSdlDisplay::Show() {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  const TScreenFit fit = FitScreen(width, height);
  SDL_SetTextureScaleMode(texture_, fit.Sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect target{fit.X, fit.Y, fit.Width, fit.Height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

TScreenFit TSdlDisplay::WindowFit() const {
  // Pointer positions come in the window's own units, which on a high-density
  // desktop are not the renderer's pixels.
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  return FitScreen(width, height);
}

void TSdlDisplay::ReportPointer(int x, int y, std::uint32_t ms, InputSink& sink) {
  if (!window_ || !warps_.UserMotion({x, y}, ms)) return;
  const TPixel at = WindowToScreen(WindowFit(), {x, y});
  sink.OnPointerMove(at.X, at.Y);
}

void TSdlDisplay::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void TSdlDisplay::SetDocumentName(std::string_view name) {
  title_ = name.empty() ? std::string(kProgramName) : std::string(name) + " - " + kProgramName;
  if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

bool TSdlDisplay::SetTextInput(bool on) {
  if (!window_) return false;
  if (on != textInput_) on ? SDL_StartTextInput() : SDL_StopTextInput();
  textInput_ = on;
  return true;
}

void TSdlDisplay::ReportText(const char* text, InputSink& sink) {
  // The text of a key with Ctrl or the left Alt is a command's, not a
  // character typed (Alt+X); the right Alt is AltGr, which types (@ on a
  // German keyboard).
  if (!textInput_ || (keyModifiers_ & (KMOD_CTRL | KMOD_LALT))) return;
  const std::optional<std::u32string> points = DecodeUtf8(text);
  if (!points) return;
  for (char32_t point : *points) sink.OnText(point);
}

void TSdlDisplay::WaitEvents(int timeoutMs, InputSink& sink) {
  if (!videoStarted_) return;
  SDL_Event event;
  if (!SDL_WaitEventTimeout(&event, timeoutMs)) return;
  do {
    switch (event.type) {
      case SDL_KEYUP:
      case SDL_KEYDOWN: {
        // Shift held or let go alone gives no key, but a drag reads it.
        const std::uint8_t shift = BiosShiftState(event.key.keysym.mod);
        if (shift != shiftReported_) {
          shiftReported_ = shift;
          sink.OnShiftState(shift);
        }
        if (event.type == SDL_KEYUP) break;
        keyModifiers_ = event.key.keysym.mod;
        // F11 is the window's own key: full screen and back, never the program's.
        if (event.key.keysym.scancode == SDL_SCANCODE_F11) {
          if (!event.key.repeat && window_) ToggleFullScreen();
          break;
        }
        const PcScanCode pc = HidToPcScanCode(event.key.keysym.scancode);
        if (pc.Code) sink.OnKey(pc.Code, pc.Grey, BiosShiftState(event.key.keysym.mod));
        break;
      }
      case SDL_TEXTINPUT:
        ReportText(event.text.text, sink);
        break;
      case SDL_MOUSEMOTION:
        ReportPointer(event.motion.x, event.motion.y, event.motion.timestamp, sink);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) break;
        ReportPointer(event.button.x, event.button.y, event.button.timestamp, sink);
        sink.OnButton(event.button.button == SDL_BUTTON_LEFT ? mbLeft : mbRight,
                      event.type == SDL_MOUSEBUTTONDOWN);
        // The program reads the buttons' state, not their events: a press and
        // its release must not reach it in one go, or the click is lost.
        return;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          sink.OnClose();  // the close button; SDL_QUIT that follows it is not a second one
        } else if (texture_ && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
          Show();
        } else if (texture_ && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          Show();
          // The screen moved under a resting host pointer: it goes back under
          // the pointer as drawn, so the next movement starts from there.
          if (pointerShown_) WarpPointer(pointerAt_.X, pointerAt_.Y);
        }
        break;
      default:
        break;
    }
  } while (SDL_PollEvent(&event));
}

void TSdlDisplay::WarpPointer(int x, int y) {
  // Only a pointer that is in the window already: never pull the user's away.
  if (!renderer_ || SDL_GetMouseFocus() != window_) return;
  const TPixel at = ScreenToWindow(WindowFit(), {x, y});
  SDL_WarpMouseInWindow(window_, at.X, at.Y);
  warps_.Warped(at, SDL_GetTicks());
}
