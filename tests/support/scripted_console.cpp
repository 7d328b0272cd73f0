/*
 * Queued keys feed the program under test, while its output goes both to a raw log and to a screen
 * of cells.
 */
#include "support/scripted_console.h"

void ScriptedConsole::Type(std::string_view text) {
  for (char c : text) keys_.push_back(static_cast<std::uint8_t>(c));
}

void ScriptedConsole::Keys(std::initializer_list<std::uint8_t> codes) {
  keys_.insert(keys_.end(), codes.begin(), codes.end());
}

std::string ScriptedConsole::Row(int row) const {
  std::string text = screen_.RowText(row);
  // On a blank row npos + 1 wraps to 0, so everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void ScriptedConsole::Write(std::string_view text) {
  output_ += text;
  screen_.Write(text);
}

std::uint8_t ScriptedConsole::ReadKey() {
  ++keysRead_;
  // Recorded before the empty check, so reads answered with 13 count too.
  cursorAtKey_.push_back({screen_.CursorColumn(), screen_.CursorRow()});
  if (keys_.empty()) return 13;
  const std::uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}
