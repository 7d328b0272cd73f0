/*
 * Replays short histories of pointer warps and host reports through a TWarpFilter and checks which
 * reports count as the user's movement. Warped records where and when the program moved the
 * pointer, and UserMotion later judges each reported position against that and the last known one.
 * Opened starts afresh, so the next report only tells where the pointer is.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/warp_filter.h"

namespace {

// One thing the window learns: the program warped the pointer, or the host
// reported a position (expecting whether it is the user's).
struct Step {
  enum Kind { Warp, Report, Open } What;
  int X = 0, Y = 0;
  std::uint32_t Ms = 0;
  bool User = false;
};
// Own and User both build a report and differ only in the answer expected from UserMotion.
Step Warp(int x, int y, std::uint32_t ms) { return {Step::Warp, x, y, ms}; }
Step Own(int x, int y, std::uint32_t ms) { return {Step::Report, x, y, ms, false}; }
Step User(int x, int y, std::uint32_t ms) { return {Step::Report, x, y, ms, true}; }

struct FilterCase {
  const char* Name;
  std::vector<Step> Steps;
};

// A report matching a later warp also drops the earlier ones: once 18 is reported, 14 counts as
// the user's. A warp to the pointer's present place is not awaited. Age matters too, as a report
// 1100 ms after its warp no longer matches. In the wrap case, 0x10 - 0xFFFFFFF0 in unsigned 32-bit
// arithmetic is 32 ms, so the warp is still fresh.
TEST(WarpFilter, TellsTheProgramsMovesFromTheUsers) {
  for (const FilterCase& c : std::vector<FilterCase>{
           {"opened under a resting pointer: found there, then moved",
            {Own(400, 300, 5), User(401, 300, 900)}},
           {"a button at the spot the pointer was found is no movement",
            {Own(400, 300, 5), Own(400, 300, 50), User(300, 200, 60), Own(300, 200, 70)}},
           {"a burst: each warp reported after the next one was made",
            {Own(10, 10, 0), Warp(14, 10, 100), Warp(18, 10, 101), Own(14, 10, 102), Warp(22, 10, 103),
             Own(18, 10, 104), Own(22, 10, 105), User(30, 40, 200)}},
           {"a warp never reported does not hide the reports after it",
            {Own(10, 10, 0), Warp(14, 10, 100), Warp(18, 10, 101), Own(18, 10, 102), User(14, 10, 150)}},
           {"the user's move made before the warp's report came",
            {Own(10, 10, 0), Warp(14, 10, 100), User(50, 60, 101), Own(14, 10, 102), User(51, 60, 103)}},
           {"a warp to where the pointer is: nothing to report, the user's move counts",
            {Own(10, 10, 0), User(14, 10, 50), Warp(14, 10, 100), User(14, 11, 110), User(14, 10, 120)}},
           {"an unanswered warp is forgotten after a while",
            {Own(10, 10, 0), Warp(14, 10, 100), User(20, 20, 150), User(14, 10, 1200)}},
           {"before the first report a warp's report is the first",
            {Warp(14, 10, 100), Own(14, 10, 101), User(15, 10, 102)}},
           {"a new window finds its pointer again",
            {Own(10, 10, 0), User(20, 20, 10), Step{Step::Open}, Own(300, 300, 20), User(301, 300, 30)}},
           {"across the host clock's wrap",
            {Own(10, 10, 0xFFFFFF00u), Warp(14, 10, 0xFFFFFFF0u), Own(14, 10, 0x10u), User(15, 10, 0x20u)}},
       }) {
    TWarpFilter filter;
    filter.Opened();
    for (std::size_t i = 0; i < c.Steps.size(); ++i) {
      const Step& s = c.Steps[i];
      if (s.What == Step::Open) {
        filter.Opened();
      } else if (s.What == Step::Warp) {
        filter.Warped({s.X, s.Y}, s.Ms);
      } else {
        EXPECT_EQ(filter.UserMotion({s.X, s.Y}, s.Ms), s.User) << c.Name << ", step " << i;
      }
    }
  }
}

}  // namespace
