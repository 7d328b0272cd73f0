/*
 * Runs StartGraphics on devices backed by a headless display and checks what it leaves behind: the
 * drawn screen, the pointer and mouse range, and the drawing state. Pixel checks read the graphics
 * buffer directly, while the pointer is looked for in the frame that Poll hands to the display.
 * The last test makes the start fail at three different stages and checks the reported result.
 */
#include <gtest/gtest.h>

#include <string>

#include "devices/devices.h"
#include "support/device_polling.h"
#include "devices/start_graphics.h"
#include "platform/font8x8.h"
#include "platform/headless_display.h"

namespace {

// Starts inside out, so the first pixel found sets all four sides. If none is found, Count stays 0
// and Left stays greater than Right.
struct Box {
  int Left = 1 << 20, Top = 1 << 20, Right = -1, Bottom = -1;
  int Count = 0;
};

// The pixels of one colour inside a rectangle.
Box PixelsOf(const TGraphics& g, std::uint8_t colour, int x1, int y1, int x2, int y2) {
  Box b;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (g.GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) != colour) continue;
      ++b.Count;
      b.Left = std::min(b.Left, x);
      b.Right = std::max(b.Right, x);
      b.Top = std::min(b.Top, y);
      b.Bottom = std::max(b.Bottom, y);
    }
  }
  return b;
}

// Counts the set bits in the font rows of each character, which is the number of pixels the text
// lights at size 1. The cast keeps a character above 127 from becoming a negative index.
int GlyphBits(std::string_view text) {
  int bits = 0;
  for (char c : text) {
    for (std::uint8_t row : Font8x8[static_cast<std::uint8_t>(c)]) bits += __builtin_popcount(row);
  }
  return bits;
}

class StartGraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override { StartDevices(devices, 80, 25); }
  // Also runs after a refused start, so StopDevices has to cope with graphics that never opened.
  void TearDown() override { StopDevices(devices); }
  TGraphicsStart Start() { return StartGraphics(devices).Result; }
  // Declared before the devices, which hold its address: members are built in this order and
  // destroyed in reverse.
  THeadlessDisplay display;
  TDevices devices{&display};
};

TEST_F(StartGraphicsTest, DrawsTheExitButton) {
  ASSERT_EQ(Start(), TGraphicsStart::Started);
  const TGraphics& g = devices.Graphics;
  struct Pixel {
    int X, Y;
    std::uint8_t Colour;
  };
  // The button spans 559 to 639 by 449 to 479. Two nested frames are 15 at the top and left and 8
  // at the bottom and right, around a face of 7. Where light meets dark, the shared corner is 8 in
  // both frames. The last two pixels lie just outside and stay black.
  for (const Pixel& p : {Pixel{639, 449, 8}, Pixel{559, 479, 8},  // the corners the order decides
                         Pixel{559, 449, 15}, Pixel{559, 460, 15}, Pixel{600, 449, 15},
                         Pixel{639, 479, 8}, Pixel{639, 460, 8}, Pixel{600, 479, 8},
                         Pixel{560, 450, 15}, Pixel{560, 477, 15}, Pixel{637, 450, 15},
                         Pixel{560, 478, 8}, Pixel{638, 450, 8},  // inner corners too
                         Pixel{638, 478, 8}, Pixel{638, 460, 8}, Pixel{600, 478, 8},
                         Pixel{561, 451, 7}, Pixel{637, 477, 7}, Pixel{561, 477, 7},
                         Pixel{558, 449, 0}, Pixel{559, 448, 0}}) {
    EXPECT_EQ(g.GetPixel(static_cast<std::int16_t>(p.X), static_cast<std::int16_t>(p.Y)), p.Colour)
        << p.X << "," << p.Y;
  }
  // "Exit" in black at size 2, centred on (599, 465): its cell 567..630 by 457..472.
  const Box text = PixelsOf(g, 0, 561, 451, 637, 477);
  // Size 2 turns each font bit into a block of 2 by 2 pixels, hence the factor 4.
  EXPECT_EQ(text.Count, 4 * GlyphBits("Exit"));
  EXPECT_EQ(text.Left, 567);
  EXPECT_EQ(text.Top, 457);
  EXPECT_LE(text.Right, 630);
  EXPECT_LE(text.Bottom, 472);
}

TEST_F(StartGraphicsTest, DrawsTheLabelsAndLeavesTheRestBlack) {
  ASSERT_EQ(Start(), TGraphicsStart::Started);
  const TGraphics& g = devices.Graphics;
  // Six cells of 8 pixels centred on column 599 cover 575 to 622. The glyphs need not fill their
  // cells, so the sides are checked as bounds and the exact count shows that nothing is cut off.
  const Box pencil = PixelsOf(g, 14, 0, 0, 639, 479);
  EXPECT_EQ(pencil.Count, GlyphBits("Pencil"));
  EXPECT_GE(pencil.Left, 575);
  EXPECT_LE(pencil.Right, 622);
  EXPECT_GE(pencil.Top, 36);
  EXPECT_LE(pencil.Bottom, 43);
  const Box move = PixelsOf(g, 9, 0, 0, 639, 479);
  EXPECT_EQ(move.Count, GlyphBits("Move"));
  EXPECT_GE(move.Left, 583);
  EXPECT_LE(move.Right, 614);
  EXPECT_GE(move.Top, 56);
  EXPECT_LE(move.Bottom, 63);
  // Nothing but the button and the two labels.
  const int lit = 640 * 480 - PixelsOf(g, 0, 0, 0, 639, 479).Count;
  // The button has 81 * 31 = 2511 pixels, less those of its black text. The sums agree only if
  // nothing else on the screen is lit.
  const int button = 81 * 31 - PixelsOf(g, 0, 559, 449, 639, 479).Count;
  EXPECT_EQ(lit, button + pencil.Count + move.Count);
}

TEST_F(StartGraphicsTest, LeavesThePencilPointerShownAndTheHandlerInstalled) {
  ASSERT_EQ(Start(), TGraphicsStart::Started);
  TMouse& mouse = devices.Mouse;
  const PointerOverlay pointer = mouse.Overlay();
  EXPECT_TRUE(pointer.Visible);
  EXPECT_EQ(pointer.Shape, &PencilPointer);
  EXPECT_EQ(pointer.HotX, 3);
  EXPECT_EQ(pointer.HotY, 16);
  EXPECT_EQ(mouse.PointerX(), 320) << "the reset centres on the text screen; the range does not move it";
  EXPECT_EQ(mouse.PointerY(), 100);

  // The pencil over the presented frame, not in the screen.
  Poll(devices, 0);
  const std::vector<std::uint8_t>& shown = display.Presented();
  // Stops the test here if no frame was presented, since the fixed index below would read past an
  // empty vector.
  ASSERT_FALSE(shown.empty());
  int differing = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != devices.Graphics.Pixels()[i];
  EXPECT_GT(differing, 20);
  EXPECT_EQ(shown[99 * 640 + 320], 15) << "the tip, one row above the hot spot, inverts black";

  // The Exit button's outer corner is reachable; a movement alone is an event.
  MouseEvent = false;
  // Beyond the screen on both axes, so the pointer stops at the range's last pixel. Row 479 shows
  // that the range is no longer the 200 rows of the text screen.
  display.InjectMove(700, 500);
  Poll(devices, 0);
  EXPECT_TRUE(MouseEvent);
  EXPECT_EQ(mouse.PointerX(), 639);
  EXPECT_EQ(mouse.PointerY(), 479);

  // The state the editor relies on.
  TGraphics& g = devices.Graphics;
  EXPECT_EQ(g.Color(), 9);
  EXPECT_EQ(g.TextHeight("H"), 8);
  g.SetColor(14);
  g.DrawText(100, 100, "H");  // centred both ways: "H" covers 96..102 by 96..102
  // The rectangle ends at 300 because the Pencil label, further right, has colour 14 too.
  EXPECT_EQ(PixelsOf(g, 14, 0, 0, 300, 300).Left, 96);
  EXPECT_EQ(PixelsOf(g, 14, 0, 0, 300, 300).Top, 96);
}

TEST_F(StartGraphicsTest, SaysWhyItCannotStart) {
  TDevices none(nullptr);
  const TGraphicsOutcome noDriver = StartGraphics(none);
  EXPECT_EQ(noDriver.Result, TGraphicsStart::DriverRefused);
  EXPECT_EQ(noDriver.DriverStatus, grNoDriver);

  display.VideoAvailable = false;
  EXPECT_EQ(Start(), TGraphicsStart::CardNotSupported);
  EXPECT_FALSE(display.ScreenOpen());

  // Has to be restored, or the start would again stop at the card before it tries to open the
  // screen.
  display.VideoAvailable = true;
  display.ScreenCanOpen = false;
  EXPECT_EQ(Start(), TGraphicsStart::ScreenFailed);
  EXPECT_FALSE(display.ScreenOpen());
}

}  // namespace
