#include "platform/piped_console.h"

#include <cstdint>

#include "platform/write_all.h"

namespace {

// A frame: its kind ('W' a Write, 'N' a Note), the length of its text in
// four bytes, lowest first, then the text.
constexpr std::size_t kFrameHead = 5;

}  // namespace

void PipedConsole::Write(std::string_view text) { Send('W', text); }

void PipedConsole::Note(std::string_view line) { Send('N', line); }

void PipedConsole::Send(char kind, std::string_view text) {
  std::string frame(1, kind);
  for (int i = 0; i < 4; ++i) frame += static_cast<char>(text.size() >> (8 * i) & 0xFF);
  frame += text;
  // Whole frames, one write each while they fit the pipe: a child ended
  // half-way leaves at most its last frame cut. When the parent has gone
  // there is no one left to tell.
  WriteAll(fd_, frame);
}

bool PlayPipedFrames(std::string_view frames, TextConsole& to) {
  while (frames.size() >= kFrameHead) {
    std::size_t length = 0;
    for (int i = 0; i < 4; ++i) length |= static_cast<std::size_t>(static_cast<std::uint8_t>(frames[1 + i])) << (8 * i);
    if (frames.size() - kFrameHead < length) return false;
    const std::string_view text = frames.substr(kFrameHead, length);
    if (frames[0] == 'N') {
      to.Note(text);
    } else {
      to.Write(text);
    }
    frames.remove_prefix(kFrameHead + length);
  }
  return frames.empty();
}
