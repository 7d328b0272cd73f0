#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/file_names.h"
#include "app/long_options.h"
#include "app/usage_screen.h"
#include "support/app_harness.h"

namespace {

std::vector<std::string> Rows(const std::string& text) {
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string row = text.substr(start, end - start);
    std::erase(row, '\r');
    rows.push_back(row);
  }
  if (start < text.size()) rows.push_back(text.substr(start));
  return rows;
}

// -? asks its question with the letters above it on one screen of 80 x 25,
// so that the banner has not scrolled away when the key is read; --help may
// be longer, but no line of either wraps on 80 columns.
TEST(UsageScreen, FitsTheTerminal) {
  AppHarness asked({"-?"});
  asked.console.Keys = {'n'};
  asked.Init();
  const std::vector<std::string> screen = Rows(asked.console.Output);
  EXPECT_LE(screen.size(), 25u) << asked.console.Output;
  EXPECT_TRUE(screen.back().starts_with("Press Y to run Dudivizi")) << screen.back();
  AppHarness help({"--help"});
  help.Init();
  for (const std::string& row : Rows(help.console.Output)) EXPECT_LE(row.size(), kUsageWidth) << row;
}

// Every picture ending and every long option the command line takes is on
// the screen, each once, the options where -? does not show them.
TEST(UsageScreen, NamesEveryEndingAndOption) {
  auto text = [](bool everyOption) {
    std::string all;
    for (const std::string& line : UsageLines(everyOption)) all += line + "\n";
    return all;
  };
  const std::string letters = text(false), every = text(true);
  auto count = [](const std::string& in, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = in.find(what); at != std::string::npos; at = in.find(what, at + 1)) ++n;
    return n;
  };
  for (const TPictureEnding& e : PictureEndings()) {
    std::string listed = "*";
    for (char c : e.Text) listed += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // "*.TIF" lies inside "*.TIFF": count it followed by its comma or bracket.
    EXPECT_EQ(count(letters, listed + ",") + count(letters, listed + ")"), 1u) << listed;
  }
  for (const TLongOption& option : LongOptions()) {
    std::string head = std::string(option.Name) + (option.Value.empty() ? "" : " " + std::string(option.Value)) + " - ";
    EXPECT_EQ(count(every, "  " + head), 1u) << head;
    EXPECT_EQ(count(letters, "  " + head), 0u) << head;
  }
}

}  // namespace
