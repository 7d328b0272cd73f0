#include "platform/warp_filter.h"

#include <algorithm>

namespace {

// A warp's report comes with the host's next events; one that has not come
// within this time never will (a warp the host ignored), and must not hide a
// later movement of the user's to that very pixel.
constexpr std::uint32_t kReportWithinMs = 1000;
// More warps than this between two reads of the host's events do not happen;
// the bound keeps a host that never reports warps from growing the list.
constexpr std::size_t kMaxPending = 16;

}  // namespace

void TWarpFilter::Opened() {
  awaitingFirst_ = true;
  reportedAny_ = false;
  pending_.clear();
}

void TWarpFilter::Warped(TPixel p, std::uint32_t ms) {
  // A pointer put where it already is (or will be, once the warps before are
  // done) does not move, and the host reports nothing.
  if (!pending_.empty() ? pending_.back().At == p : reportedAny_ && reported_ == p) return;
  if (pending_.size() == kMaxPending) pending_.pop_front();
  pending_.push_back({p, ms});
}

bool TWarpFilter::UserMotion(TPixel p, std::uint32_t ms) {
  // Unsigned difference: right across the host clock's wrap too.
  while (!pending_.empty() && ms - pending_.front().Ms > kReportWithinMs) pending_.pop_front();
  const auto own = std::find_if(pending_.begin(), pending_.end(), [&](const TWarp& w) { return w.At == p; });
  bool user = false;
  if (own != pending_.end()) {
    // Reports come in order: the warps before this one were not reported.
    pending_.erase(pending_.begin(), own + 1);
  } else {
    // The same position again (where a button went down) is no movement.
    user = !awaitingFirst_ && !(reportedAny_ && p == reported_);
  }
  awaitingFirst_ = false;
  reported_ = p;
  reportedAny_ = true;
  return user;
}
