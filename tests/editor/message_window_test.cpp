// The words of the editor's messages wrapped to the lines of its window.
#include "editor/message_window.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageWindow, WrapsAfterBlanksAndBreaksWhatIsLongerThanALine) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(WrapMessage("Label \"Kitchen\" does not fit on the paper", 16),
            (Lines{"Label \"Kitchen\"", "does not fit on", "the paper"}));
  EXPECT_EQ(WrapMessage("Module \"/usr/lib/dudivizi/dudivizi-braille.so\" is missing.", 16),
            (Lines{"Module", "\"/usr/lib/dudivi", "zi/dudivizi-brai", "lle.so\" is", "missing."}));
  EXPECT_EQ(WrapMessage("", 16), Lines{});
}

TEST(MessageWindow, ShowsCharactersInThePcSetAndTheOthersAsQuestionMarks) {
  // ä is 84h there; č is not in it.
  EXPECT_EQ(WrapMessage("K\xC3\xA4se \xC4\x8D", 20), std::vector<std::string>{"K\x84se ?"});
}

}  // namespace
