// A display whose module cannot be loaded behaves as a display that cannot
// start: the editor reports that and nothing crashes on the way out.
#include <gtest/gtest.h>

#include "platform/loaded_display.h"

#include <string>

namespace {

class NoInput : public InputSink {
 public:
  void OnKey(std::uint8_t, bool, std::uint8_t) override { ++Calls; }
  void OnPointerMove(int, int) override { ++Calls; }
  void OnButton(MouseButton, bool) override { ++Calls; }
  void OnClose() override { ++Calls; }
  int Calls = 0;
};

TEST(LoadedDisplay, MissingModuleIsADisplayThatCannotStart) {
  for (const char* module : {"/nonexistent/dudivizi-window.so", "", "/etc/passwd"}) {
    TLoadedDisplay display(module);
    EXPECT_FALSE(display.StartVideo()) << module;
    EXPECT_FALSE(display.StartVideo()) << module << ", asked again";
    EXPECT_FALSE(display.OpenScreen()) << module;
    EXPECT_FALSE(display.ScreenOpen()) << module;
    NoInput sink;
    std::uint8_t pixels[kScreenWidth * kScreenHeight] = {};
    display.Present(pixels, PointerOverlay{});
    display.WaitEvents(0, sink);
    display.WarpPointer(1, 1);
    display.CloseScreen();
    EXPECT_EQ(sink.Calls, 0) << module;
    // The module's path and the loader's words, without the path again.
    EXPECT_STREQ(display.Failure().What, module);
    const std::string why = display.Failure().Why;
    EXPECT_FALSE(why.empty()) << module;
    if (*module) {
      EXPECT_EQ(why.find(module), std::string::npos) << module << ": " << why;
    }
  }
}

}  // namespace
