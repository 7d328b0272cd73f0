/*
 * Drives keyboard, mouse and graphics together through a headless display. Events are injected
 * into the display's queue, polling hands them on one at a time, and the tests then read the
 * device state or the frame last presented. The fixture starts the devices, registers the display
 * and enters graphics mode in that order, and stops the devices afterwards.
 */
#include <gtest/gtest.h>

#include "devices/devices.h"
#include "support/device_polling.h"
#include "platform/exit_chain.h"
#include "platform/headless_display.h"
#include "platform/key_codes.h"

namespace {

class DevicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartDevices(devices, 80, 25);
    devices.Graphics.RegisterDisplayDriver(&display);
    devices.Graphics.EnterGraphics(kVgaClass, kVgaHiMode, "");
    // A fatal failure here skips the test body, yet TearDown still runs.
    ASSERT_EQ(devices.Graphics.GraphicsStatus(), grOk);
  }
  void TearDown() override { StopDevices(devices); }
  // Declared before `devices`, which is built with its address, and so destroyed after it.
  THeadlessDisplay display;
  TDevices devices{&display};
};

TEST_F(DevicesTest, PointerIsDrawnOverThePresentedFrameOnly) {
  TMouse& mouse = devices.Mouse;
  mouse.SetPointerRange(0, 0, 639, 479);
  mouse.SetHandPointer();
  mouse.ShowPointer();
  mouse.MovePointer(100, 100);
  devices.Graphics.SetFill(1, 7);
  devices.Graphics.FillRect(90, 90, 130, 130);
  Poll(devices, 0);
  // One element for each pixel, row by row, as the index y * 640 + x below needs.
  ASSERT_EQ(display.Presented().size(), 640u * 480u);
  // The hand's top left is at (95, 100): row 0 is transparent around the
  // white fingertip (columns 3..6), row 9 white at its edge and black inside,
  // row 15 white all along.
  auto shown = [&](int x, int y) { return display.Presented()[static_cast<std::size_t>(y * 640 + x)]; };
  EXPECT_EQ(shown(95, 100), 7);
  EXPECT_EQ(shown(98, 100), 15);
  EXPECT_EQ(shown(95, 109), 15);
  EXPECT_EQ(shown(96, 109), 0);
  EXPECT_EQ(shown(100, 115), 15);
  EXPECT_EQ(devices.Graphics.GetPixel(100, 115), 7) << "the screen itself keeps no pointer";
  EXPECT_EQ(display.WarpX(), 100);

  // A poll presents only after a change: the next one leaves the count alone, while hiding the
  // pointer costs exactly one frame, with the fill's colour 7 back where the hand was.
  const int presents = display.PresentCount();
  Poll(devices, 0);
  EXPECT_EQ(display.PresentCount(), presents) << "nothing changed, nothing shown";
  mouse.HidePointer();
  Poll(devices, 0);
  EXPECT_EQ(display.PresentCount(), presents + 1);
  EXPECT_EQ(shown(100, 115), 7);
}

TEST_F(DevicesTest, KeysMouseAndCloseArriveFromTheDisplay) {
  devices.Mouse.SetPointerRange(0, 0, 639, 479);
  devices.Mouse.InstallMouseHandler(31);
  display.InjectKey(0x48, true, ssCtrl);
  display.InjectMove(600, 470);
  display.InjectButton(mbLeft, true);
  display.InjectClose();
  // Takes only the key, although three more events wait; the move has to wait for the next poll.
  // Ctrl+Up has no character, so it reads as 0 and then its code.
  Poll(devices, 0);
  ASSERT_TRUE(devices.Keyboard.KeyWaiting());
  EXPECT_EQ(PollForKey(devices), 0);
  EXPECT_EQ(PollForKey(devices), kxCtrlUp);
  EXPECT_FALSE(MouseEvent);
  Poll(devices, 0);
  EXPECT_TRUE(MouseEvent);
  EXPECT_EQ(devices.Mouse.PointerX(), 600);
  EXPECT_EQ(devices.Mouse.PointerY(), 470);
  Poll(devices, 0);
  EXPECT_FALSE(devices.Mouse.ButtonUp(1));
  // The close button reads as Alt+X; ReadKey polls until it is there.
  EXPECT_EQ(PollForKey(devices), 0);
  EXPECT_EQ(PollForKey(devices), kxAltX);
  EXPECT_EQ(display.PendingEvents(), 0u);
}

TEST_F(DevicesTest, TheShiftFlagsFollowTheDisplayInTurnWithTheOtherEvents) {
  display.InjectShiftState(ssLeftShift);
  display.InjectMove(10, 10);
  display.InjectShiftState(0);
  Poll(devices, 0);
  EXPECT_EQ(devices.Keyboard.ShiftFlags(), ssLeftShift);
  EXPECT_FALSE(devices.Keyboard.KeyWaiting()) << "Shift alone is no key";
  Poll(devices, 0);
  EXPECT_EQ(devices.Mouse.PointerX(), 10);
  EXPECT_EQ(devices.Keyboard.ShiftFlags(), ssLeftShift);
  Poll(devices, 0);
  EXPECT_EQ(devices.Keyboard.ShiftFlags(), 0);
}

TEST_F(DevicesTest, ReadKeyEndsWhenTheHeadlessInputRunsOut) {
  display.CloseWhenDrained = true;
  EXPECT_EQ(PollForKey(devices), 0);
  EXPECT_EQ(PollForKey(devices), kxAltX);
  // Without a display no key can arrive, and the read gives 13, the Enter character, instead of
  // waiting.
  TDevices none(nullptr);
  EXPECT_EQ(PollForKey(none), 13);
}

TEST(DevicesStart, ScreenSizeKeptWithinEightBits) {
  TDevices devices(nullptr);
  // The width is cut to 255 columns and the height counts as one row; at 8 units a cell the middle
  // is 1020 across and 4 down.
  StartDevices(devices, 300, 0);  // a very wide terminal, an unknown height
  EXPECT_EQ(devices.Mouse.PointerX(), 255 * 8 / 2);
  EXPECT_EQ(devices.Mouse.PointerY(), 4);
  StopDevices(devices);
}

TEST(DevicesExit, TheExitChainResetsTheMouse) {
  THeadlessDisplay display;
  TDevices devices(&display);
  StartDevices(devices, 80, 25);
  devices.Mouse.SetPointerRange(0, 0, 639, 479);
  devices.Mouse.InstallMouseHandler(31);
  devices.Mouse.SetHandPointer();
  devices.Mouse.ShowPointer();
  exitchain::RunAll();
  EXPECT_FALSE(devices.Mouse.PointerVisible());
  devices.Mouse.DeviceMove(600, 400);
  EXPECT_FALSE(MouseEvent) << "no handler after the end";
  // The range up to 479 set above is gone as well: the move to 400 stops at 199.
  EXPECT_EQ(devices.Mouse.PointerY(), 199);
  StopDevices(devices);
}

}  // namespace
