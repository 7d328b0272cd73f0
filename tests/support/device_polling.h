// Driving the devices by hand, as the editor's input does between its passes:
// for tests of the devices and for the window probe.
#pragma once

#include <cstdint>

#include "devices/devices.h"
#include "platform/key_codes.h"

// Shows the screen if it or the pointer changed, then waits up to timeoutMs
// for host events and hands them to the devices.
inline void Poll(TDevices& devices, int timeoutMs) {
  if (!devices.Display) return;
  devices.Show();
  devices.Display->WaitEvents(timeoutMs, devices);
}

// Polls until a key is waiting, then reads it like PcKeyboard::ReadKey.
// Without a display no key can come: it reads as Enter, like the end of input.
inline std::uint8_t PollForKey(TDevices& devices) {
  while (!devices.Keyboard.KeyWaiting()) {
    if (!devices.Display) return kEnter;
    Poll(devices, 50);
  }
  return devices.Keyboard.ReadKey();
}
