#include <gtest/gtest.h>

#include <string>

#include "support/app_harness.h"
#include "support/temp_folder.h"

namespace {

// An 8 x 8 1-bit BMP whose every row is the byte row (a 0 bit is dark: the
// palette starts with black), padded to four bytes.
std::string Bmp8x8(char row) {
  auto le = [](std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
    return out;
  };
  std::string file = "BM" + le(62 + 32, 4) + le(0, 4) + le(62, 4);
  file += le(40, 4) + le(8, 4) + le(8, 4) + le(1, 2) + le(1, 2) + std::string(24, '\0');
  file += le(0, 4) + le(0xFFFFFF, 4);
  for (int y = 0; y < 8; ++y) file += std::string(1, row) + std::string(3, '\0');
  return file;
}

// After the work one line says what was written; a conversion that raised no
// dot, or every dot it decides (76 x 76 of the 76 x 112 paper for a square
// picture: the size fitted to it; without resizing the picture's 8 x 8), also
// says so on standard error.
TEST(Run, SummaryAfterTheWork) {
  TempFolder dir;
  struct Case {
    const char* what;
    char row;
    std::string wrote;
    std::string hint;  // the start of the line on standard error, or nothing
    std::string switches = "-i";
  } cases[] = {
      {"white", '\xff', "76 x 112 dots, 0 raised.", ": no dot is raised; for thin lines try -d0"},
      {"black", '\0', "76 x 112 dots, 5776 raised.", ": every dot is raised"},
      {"left half dark", '\x0f', "76 x 112 dots, ", ""},
      {"black, not resized", '\0', "76 x 112 dots, 64 raised.", ": every dot is raised", "-r"},
  };
  for (const Case& c : cases) {
    const std::string pic = dir.Write("pic.bmp", Bmp8x8(c.row));
    AppHarness h({pic, dir / "out.gra", "-i", c.switches});
    ASSERT_EQ(h.InitAndRun(), 0) << c.what;
    const std::string last = h.console.Output.substr(h.console.Output.rfind("\r") + 1);
    EXPECT_EQ(last.find("Wrote " + dir / "out.gra" + ": " + c.wrote), 0u) << c.what << ": " << last;
    EXPECT_EQ(last.back(), '\n') << c.what;
    if (c.hint.empty()) {
      EXPECT_EQ(h.console.Notes, "") << c.what;
    } else {
      EXPECT_EQ(h.console.Notes.find("dudivizi: " + dir / "out.gra" + c.hint), 0u) << c.what << ": " << h.console.Notes;
      EXPECT_EQ(h.console.Notes.find('\n'), h.console.Notes.size() - 1) << c.what;
    }
  }
}

}  // namespace
