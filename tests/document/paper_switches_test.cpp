// The paper that switch groups ask for, read as the converter and the proof
// tool both read them.
#include <gtest/gtest.h>

#include "document/paper_switches.h"

namespace {

TEST(PaperSwitches, EachGroupLetterByLetterInOrder) {
  const struct {
    std::vector<std::string> words;
    bool given;
    int index;
    PaperSize custom, asked;
  } cases[] = {
      {{}, false, 0, {0, 0}, {76, 112}},
      {{"-s2"}, true, 1, {0, 0}, {95, 140}},
      {{"/S9"}, true, 8, {0, 0}, {157, 252}},
      {{"-w60h80"}, true, 9, {60, 80}, {60, 80}},
      // A lone side keeps the other one asked for before; the custom row's
      // other side stays as it was.
      {{"-s2", "-w50"}, true, 9, {50, 0}, {50, 140}},
      {{"-w50", "-s3"}, true, 2, {50, 0}, {118, 176}},
      {{"-h"}, true, 9, {0, 0}, {76, 0}},
      {{"-h99999"}, true, 9, {0, 65535}, {76, 65535}},
      // S takes the next character along, whatever it is.
      {{"-s0"}, false, 0, {0, 0}, {76, 112}},
      {{"-s"}, false, 0, {0, 0}, {76, 112}},
      {{"-ss2"}, false, 0, {0, 0}, {76, 112}},
      // So do D and T: "-ds2" is a darkness of "s", then a lone 2.
      {{"-ds2"}, false, 0, {0, 0}, {76, 112}},
      {{"-ts4"}, false, 0, {0, 0}, {76, 112}},
      {{"-d5s3"}, true, 2, {0, 0}, {118, 176}},
      {{"-gw40", "_ih30r"}, true, 9, {40, 30}, {40, 30}},
      // File names are no switches, even with letters in them.
      {{"pic-s2.bmp", "/tmp/-w5.gra"}, false, 0, {0, 0}, {76, 112}},
  };
  for (const auto& c : cases) {
    std::string words;
    for (const std::string& w : c.words) words += w + " ";
    const PaperSwitches paper = ReadPaperSwitches(c.words);
    EXPECT_EQ(paper.Given, c.given) << words;
    EXPECT_EQ(paper.SizeIndex, c.index) << words;
    EXPECT_EQ(paper.Sizes[kCustomSizeIndex].Width, c.custom.Width) << words;
    EXPECT_EQ(paper.Sizes[kCustomSizeIndex].Height, c.custom.Height) << words;
    EXPECT_EQ(paper.Asked.Width, c.asked.Width) << words;
    EXPECT_EQ(paper.Asked.Height, c.asked.Height) << words;
    for (std::uint8_t i = 0; i < kCustomSizeIndex; ++i) {
      EXPECT_EQ(paper.Sizes[i].Width, DefaultPaperSizes[i].Width) << words;
      EXPECT_EQ(paper.Sizes[i].Height, DefaultPaperSizes[i].Height) << words;
    }
  }
}

// The letters that are not the paper's are handed back for the converter,
// with what they took along.
TEST(PaperSwitches, AValueInTheNextWordJoinsItsSwitch) {
  using Words = std::vector<std::string>;
  const struct {
    Words given, joined;
  } cases[] = {
      {{"pic.bmp", "-d", "0"}, {"pic.bmp", "-d0"}},
      {{"-s", "2", "out"}, {"-s2", "out"}},
      {{"-w", "60", "-h", "80"}, {"-w60", "-h80"}},
      {{"-ig", "-t", "3"}, {"-ig", "-t3"}},
      {{"-iS", "9"}, {"-iS9"}},             // the last letter of a group
      {{"/w", "175"}, {"/w175"}},           // any switch prefix
      {{"-s", "12"}, {"-s", "12"}},         // S, D, T take one digit only
      {{"-d", "x"}, {"-d", "x"}},           // not a value: a name
      {{"-w60", "80"}, {"-w60", "80"}},     // W has its digits already
      {{"-sd", "5"}, {"-sd", "5"}},         // S took the d: nothing waits
      {{"-d"}, {"-d"}},                     // no next word
      {{"--pitch", "2"}, {"--pitch", "2"}}, // a long option is no group
      {{"-d", "-s", "3"}, {"-d", "-s3"}},   // the next word is a group: its own
  };
  for (const auto& c : cases) EXPECT_EQ(JoinedSwitchValues(c.given), c.joined) << c.given[0];
}

TEST(PaperSwitches, OtherLettersAreLeftToTheCaller) {
  PaperSwitches paper;
  std::string others;
  // T takes the "?" along: it is no usage screen here.
  for (const SwitchLetter& letter : SwitchLetters("-gD7t?s4w12")) {
    if (TakePaperSwitch(letter, paper)) continue;
    others += letter.Letter;
    if (letter.Next) others += letter.Next;
  }
  EXPECT_EQ(others, "GD7T?");
  EXPECT_EQ(paper.SizeIndex, kCustomSizeIndex);
  EXPECT_EQ(paper.Paper().Width, 12);
  EXPECT_EQ(paper.Asked.Height, 80);  // from -s4
}

TEST(PaperSwitches, PaperWithinTheMatrixLimits) {
  EXPECT_TRUE(PaperInLimits({2, 2}));
  EXPECT_TRUE(PaperInLimits({175, 270}));
  for (PaperSize paper : {PaperSize{1, 100}, PaperSize{100, 1}, PaperSize{176, 100}, PaperSize{100, 271},
                          PaperSize{0, 0}}) {
    EXPECT_FALSE(PaperInLimits(paper)) << paper.Width << " x " << paper.Height;
  }
}

}  // namespace
