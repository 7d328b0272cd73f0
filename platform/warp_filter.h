// Tells the program's own moves of the host pointer from the user's. The
// host reports a warp back as a motion like any other, and often only after
// further keys have moved the pointer on (a burst of arrow keys): taken as
// the user's, it would pull the pointer, and the keyboard cursor with it,
// back. And a window that opens under a resting pointer is told where that
// pointer is, which is no movement either: the program's own start position
// stands until the user moves.
// Positions are window pixels, times the host's milliseconds.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/screen_fit.h"

class TWarpFilter {
 public:
  // A window has opened: the first position reported is where the host
  // pointer happened to be.
  void Opened();
  // The program put the host pointer at p.
  void Warped(TPixel p, std::uint32_t ms);
  // Whether a position the host reports (a motion, or where a button went
  // down or up) is a movement of the user's.
  bool UserMotion(TPixel p, std::uint32_t ms);

 private:
  struct TWarp {
    TPixel At;
    std::uint32_t Ms;
  };
  bool awaitingFirst_ = true;
  bool reportedAny_ = false;
  TPixel reported_;            // the last position the host reported
  std::deque<TWarp> pending_;  // warps whose report has not come back yet
};
