/*
 * Drives a TMouse through DeviceMove and DeviceButton as a device would, then reads back its
 * position, visibility, button state and overlay. The fixture gives every test a new mouse that
 * has already been reset. MouseEvent lies outside that object and outlives a test, so a test
 * clears it, by hand or by a reset, before expecting it to stay false.
 */
#include <gtest/gtest.h>

#include <vector>

#include "devices/mouse.h"

namespace {

class MouseTest : public ::testing::Test {
 protected:
  // The size must be set before the reset, which centres on it: 80 by 25 cells of 8 pixels are 640
  // by 200, so the pointer starts at (320, 100).
  void SetUp() override {
    mouse.SetScreenSize(80, 25);
    mouse.ResetMouse();
  }
  TMouse mouse;
};

TEST_F(MouseTest, ResetCentresAndConfinesToTheTextScreen) {
  // Raised first, so that the check below shows the reset itself lowering it.
  MouseEvent = true;
  mouse.ResetMouse();
  EXPECT_FALSE(MouseEvent);
  EXPECT_EQ(mouse.PointerX(), 320);
  EXPECT_EQ(mouse.PointerY(), 100);
  EXPECT_FALSE(mouse.PointerVisible());
  mouse.DeviceMove(1000, 1000);
  EXPECT_EQ(mouse.PointerX(), 639);
  EXPECT_EQ(mouse.PointerY(), 199);

  TMouse tall;
  tall.SetScreenSize(80, 50);
  tall.ResetMouse();
  EXPECT_EQ(tall.PointerY(), 200);
  tall.DeviceMove(0, 1000);
  EXPECT_EQ(tall.PointerY(), 399);
}

TEST_F(MouseTest, RangeWithSwappedCornersConfinesTheSame) {
  mouse.DeviceMove(100, 150);
  mouse.SetPointerRange(639, 479, 0, 0);
  EXPECT_EQ(mouse.PointerX(), 100) << "widening the range leaves the pointer";
  EXPECT_EQ(mouse.PointerY(), 150);
  mouse.DeviceMove(-20, 2000);
  EXPECT_EQ(mouse.PointerX(), 0);
  EXPECT_EQ(mouse.PointerY(), 479);
  // Both limits belong to the range: the far corner itself can be reached.
  mouse.DeviceMove(639, 479);
  EXPECT_EQ(mouse.PointerX(), 639);
  EXPECT_EQ(mouse.PointerY(), 479);

  // The range becomes 200 to 300 by 10 to 50, so a pointer at (639, 479) lands on the nearest
  // corner, (300, 50).
  mouse.SetPointerRange(300, 50, 200, 10);  // narrowing pulls the pointer in
  EXPECT_EQ(mouse.PointerX(), 300);
  EXPECT_EQ(mouse.PointerY(), 50);
  mouse.MovePointer(-5, 30);
  EXPECT_EQ(mouse.PointerX(), 200);
  EXPECT_EQ(mouse.PointerY(), 30);
}

TEST_F(MouseTest, HideAndShowNest) {
  mouse.SetHandPointer();
  mouse.ShowPointer();
  EXPECT_TRUE(mouse.PointerVisible());
  mouse.HidePointer();
  mouse.HidePointer();
  mouse.ShowPointer();
  EXPECT_FALSE(mouse.PointerVisible()) << "two hides need two shows";
  mouse.ShowPointer();
  EXPECT_TRUE(mouse.PointerVisible());
  mouse.ShowPointer();  // while visible: changes nothing
  // One hide is enough after two shows in a row: surplus shows are not saved up.
  mouse.HidePointer();
  EXPECT_FALSE(mouse.PointerVisible());
  EXPECT_FALSE(mouse.Overlay().Visible);
}

TEST_F(MouseTest, ButtonUpMasks) {
  struct Case {
    bool Left, Right;
    bool Up1, Up2, Up3;
  };
  // Bit 1 of the mask is the left button and bit 2 the right. ButtonUp holds only if all buttons
  // in the mask are up, so mask 3 fails as soon as one is down.
  for (const Case& c : std::vector<Case>{{false, false, true, true, true},
                                         {true, false, false, true, false},
                                         {false, true, true, false, false},
                                         {true, true, false, false, false}}) {
    mouse.DeviceButton(mbLeft, c.Left);
    mouse.DeviceButton(mbRight, c.Right);
    EXPECT_EQ(mouse.ButtonUp(1), c.Up1) << c.Left << c.Right;
    EXPECT_EQ(mouse.ButtonUp(2), c.Up2) << c.Left << c.Right;
    EXPECT_EQ(mouse.ButtonUp(3), c.Up3) << c.Left << c.Right;
  }
}

TEST_F(MouseTest, HandlerSetsTheFlagOnlyForItsMask) {
  mouse.SetPointerRange(0, 0, 639, 479);
  mouse.DeviceMove(10, 10);
  EXPECT_FALSE(MouseEvent) << "no handler after the reset";

  mouse.InstallMouseHandler(meLeftDown);
  mouse.DeviceMove(20, 20);
  // The right button stays down from here on, which makes its release further below a real change.
  mouse.DeviceButton(mbRight, true);
  EXPECT_FALSE(MouseEvent);
  mouse.DeviceButton(mbLeft, true);
  EXPECT_TRUE(MouseEvent);
  MouseEvent = false;
  mouse.DeviceButton(mbLeft, true);  // no change, no event
  mouse.DeviceButton(mbLeft, false);
  EXPECT_FALSE(MouseEvent);

  mouse.InstallMouseHandler(meMove | meLeftDown | meLeftUp | meRightDown | meRightUp);
  mouse.DeviceMove(21, 20);
  EXPECT_TRUE(MouseEvent) << "a movement alone";
  MouseEvent = false;
  mouse.DeviceButton(mbRight, false);
  EXPECT_TRUE(MouseEvent);

  // The reset also lowers the flag, so the movement after it is what tests the missing handler.
  mouse.ResetMouse();
  mouse.DeviceMove(30, 30);
  EXPECT_FALSE(MouseEvent) << "the reset removes the handler";
}

TEST_F(MouseTest, OverlayCarriesShapeHotSpotAndPosition) {
  mouse.SetPointerRange(0, 0, 639, 479);
  mouse.SetHandPointer();
  mouse.ShowPointer();
  mouse.DeviceMove(400, 300);
  const PointerOverlay overlay = mouse.Overlay();
  EXPECT_TRUE(overlay.Visible);
  EXPECT_EQ(overlay.Shape, &HandPointer);
  EXPECT_EQ(overlay.HotX, 5);
  EXPECT_EQ(overlay.HotY, 0);
  EXPECT_EQ(overlay.X, 400);
  EXPECT_EQ(overlay.Y, 300);
  int x = 0, y = 0;
  // Drains any warp still pending, so that the one taken below can only come from MovePointer.
  mouse.TakeWarp(x, y);
  mouse.MovePointer(12, 34);
  ASSERT_TRUE(mouse.TakeWarp(x, y));
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 34);
  EXPECT_FALSE(mouse.TakeWarp(x, y));
}

}  // namespace
