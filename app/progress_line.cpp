#include "app/progress_line.h"

#include "platform/write_all.h"

void TProgressLine::Update(std::size_t done, std::chrono::milliseconds elapsed) {
  if (fd_ < 0 || elapsed < kProgressAfter || done >= total_) return;
  const std::string text = "Converted " + std::to_string(done) + " of " + std::to_string(total_) + " pictures";
  if (text == shown_) return;
  // Back to the row's start and over the old text: the new one is never
  // shorter, since the counts only grow.
  Put("\r" + text);
  shown_ = text;
}

void TProgressLine::Clear() {
  if (shown_.empty()) return;
  // The row erased from the cursor to its end.
  Put("\r\x1b[K");
  shown_.clear();
}

void TProgressLine::Put(const std::string& text) { WriteAll(fd_, text); }
