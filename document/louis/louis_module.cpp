// The braille module: liblouis behind the entries of document/braille_module.h.
// It is loaded beside the program only when a label is translated, so that
// liblouis and its tables cost a plain conversion nothing.
#include <cstdlib>
#include <string>
#include <vector>

#include <liblouis/liblouis.h>

#include "document/braille_module.h"

namespace {

// liblouis hands its messages to a plain function that carries no context of
// the caller's, so the messages of the call under way are gathered through
// this pointer; it is null between calls and the messages then dropped (the
// program has one thread).
std::string* Gathered = nullptr;

void GatherMessage(logLevels level, const char* message) {
  // The first error is the reason ("Cannot resolve table 'xx.ctb'"); the
  // ones after it only count or repeat it.
  if (Gathered && level >= LOU_LOG_ERROR && Gathered->empty() && message) *Gathered = message;
}

// Gathers liblouis' first error while it lives; nothing reaches standard
// error, where liblouis would otherwise write its warnings and its notes.
class TMessages {
 public:
  TMessages() {
    lou_registerLogCallback(GatherMessage);
    lou_setLogLevel(LOU_LOG_ERROR);
    Gathered = &First;
  }
  ~TMessages() { Gathered = nullptr; }
  TMessages(const TMessages&) = delete;
  TMessages& operator=(const TMessages&) = delete;
  std::string First;
};

// A widechar holds a whole code point only when liblouis was built with
// 32-bit characters, as Debian builds it; otherwise text beyond the first
// plane could not be given to it.
static_assert(sizeof(widechar) == sizeof(char32_t));

// The cells of in by the table list in liblouis' mode (dotsIO, with or
// without noUndefined); false with failure set when liblouis gives up.
bool Translated(const std::string& tableList, const std::vector<widechar>& in, int mode,
                std::vector<std::uint8_t>& cells, std::string& failure, const TMessages& messages) {
  cells.clear();
  if (in.empty()) return true;
  // Signs and contractions make the braille longer or shorter than the
  // text; when the room given is too small liblouis stops early and says
  // how much it took, and the room is doubled.
  std::vector<widechar> out(in.size() * 2 + 16);
  // No table makes a character into more than a few dozen cells; a
  // translation that will not end within that is not waited for.
  const std::size_t mostRoom = in.size() * 64 + 1024;
  for (;;) {
    int inLength = static_cast<int>(in.size());
    int outLength = static_cast<int>(out.size());
    if (!lou_translateString(tableList.c_str(), in.data(), &inLength, out.data(), &outLength, nullptr, nullptr,
                             mode)) {
      failure = messages.First.empty() ? "liblouis cannot translate with it" : messages.First;
      return false;
    }
    if (inLength >= static_cast<int>(in.size()) && outLength < static_cast<int>(out.size())) {
      // dotsIO: every cell comes as LOU_DOTS with dots 1 to 8 in its low
      // byte; virtual dots 9 to 16 have no place on paper.
      cells.reserve(static_cast<std::size_t>(outLength));
      for (int i = 0; i < outLength; ++i) cells.push_back(static_cast<std::uint8_t>(out[i] & 0xFF));
      return true;
    }
    if (out.size() >= mostRoom) {
      failure = "liblouis does not finish the translation";
      return false;
    }
    out.resize(out.size() * 2);
  }
}

// Whether the table list has braille for every character of in: liblouis
// writes a character it does not know as an escape of its code ("\x010c/"),
// which a reader feels as a row of letters and digits, and leaves it out in
// noUndefined mode, so the two translations differ exactly then.
bool AllDefined(const std::string& tableList, const std::vector<widechar>& in, const std::vector<std::uint8_t>& cells,
                const TMessages& messages) {
  std::vector<std::uint8_t> without;
  std::string ignored;
  return !Translated(tableList, in, dotsIO | noUndefined, without, ignored, messages) || without == cells;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool DudiviziTranslateBraille(const std::string& tableList,
                                                                              const std::u32string& text,
                                                                              std::vector<std::uint8_t>& cells,
                                                                              char32_t& undefined,
                                                                              std::string& failure) {
  TMessages messages;
  cells.clear();
  undefined = 0;
  if (!lou_getTable(tableList.c_str())) {
    failure = messages.First.empty() ? "it cannot be compiled" : messages.First;
    return false;
  }
  const std::vector<widechar> in(text.begin(), text.end());
  if (!Translated(tableList, in, dotsIO, cells, failure, messages)) return false;
  if (AllDefined(tableList, in, cells, messages)) return true;
  // The first character that has no braille of its own, found alone; a
  // character unknown only among its neighbours is named as U+FFFD.
  undefined = 0xFFFD;
  std::vector<std::uint8_t> alone;
  std::string ignored;
  for (widechar point : in) {
    const std::vector<widechar> one{point};
    if (Translated(tableList, one, dotsIO, alone, ignored, messages) && !AllDefined(tableList, one, alone, messages)) {
      undefined = static_cast<char32_t>(point);
      break;
    }
  }
  return true;
}

namespace {

// A metadata field of a table, empty when the table has none.
std::string TableInfo(const char* table, const char* key) {
  char* value = lou_getTableInfo(table, key);
  if (!value) return {};
  std::string text(value);
  std::free(value);
  return text;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) TFoundBrailleTable DudiviziFindBrailleTable(
    const std::string& query) {
  TMessages messages;
  char* found = lou_findTable(query.c_str());
  if (!found) return {};
  const std::string path(found);
  std::free(found);
  // liblouis gives the file's whole path; its name alone is what a user
  // writes and what liblouis finds again on its table path.
  const std::size_t slash = path.rfind('/');
  return {slash == std::string::npos ? path : path.substr(slash + 1), TableInfo(path.c_str(), "language"),
          TableInfo(path.c_str(), "dots")};
}
