// Host input kept in the order it was reported and handed on one event at a
// time, for whoever must not see a burst of events at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/display.h"

class TInputQueue : public InputSink {
 public:
  void OnKey(std::uint8_t scanCode, bool grey, std::uint8_t shiftState) override {
    events_.push_back({Event::Key, scanCode, grey, shiftState});
  }
  void OnPointerMove(int x, int y) override { events_.push_back({Event::Move, x, y, 0}); }
  void OnButton(MouseButton button, bool down) override {
    events_.push_back({Event::Button, button, down, 0});
  }
  void OnShiftState(std::uint8_t shiftState) override { events_.push_back({Event::Shift, shiftState, 0, 0}); }
  void OnText(char32_t point) override { events_.push_back({Event::Text, static_cast<int>(point), 0, 0}); }
  void OnClose() override { events_.push_back({Event::Close, 0, 0, 0}); }

  bool Empty() const { return events_.empty(); }
  std::size_t Size() const { return events_.size(); }
  // Hands the oldest event to sink; false when there was none.
  bool DeliverOne(InputSink& sink) {
    if (events_.empty()) return false;
    const Event e = events_.front();
    events_.pop_front();
    switch (e.What) {
      case Event::Key:
        sink.OnKey(static_cast<std::uint8_t>(e.A), e.B != 0, static_cast<std::uint8_t>(e.C));
        break;
      case Event::Move: sink.OnPointerMove(e.A, e.B); break;
      case Event::Button: sink.OnButton(static_cast<MouseButton>(e.A), e.B != 0); break;
      case Event::Shift: sink.OnShiftState(static_cast<std::uint8_t>(e.A)); break;
      case Event::Close: sink.OnClose(); break;
      case Event::Text: sink.OnText(static_cast<char32_t>(e.A)); break;
    }
    return true;
  }

 private:
  struct Event {
    enum Kind : std::uint8_t { Key, Move, Button, Shift, Close, Text } What;
    int A, B, C;
  };
  std::deque<Event> events_;
};
