// The run's own braille graphic files: the output written over the input it
// was read from, and a failed write told as the program's message and exit
// code.
#include <gtest/gtest.h>

#include <memory>

#include "app/app.h"
#include "support/recording_console.h"
#include "support/temp_folder.h"

namespace {

using Bytes = std::vector<unsigned char>;

// An application on a 4 x 4 paper writing to out.gra in a fresh folder.
struct Graphic {
  Graphic() {
    app->Con = &console;
    app->Settings.Paper.Sizes[kCustomSizeIndex] = {4, 4};
    app->Settings.Paper.SizeIndex = kCustomSizeIndex;
    app->OutputName = folder / "out.gra";
  }
  // The exit code the write ended the program with, or -1 when it returned.
  int Write() {
    return ExitCodeOf([&] { app->WriteGraphicFile(); }, -1);
  }
  TempFolder folder;
  RecordingConsole console;
  std::unique_ptr<TGraphicApp> app = std::make_unique<TGraphicApp>();
};

// One line of dots between the opening and closing bytes.
Bytes Framed(const std::string& line) {
  const std::string bytes = std::string("\x1B\x35\x00\x1B\x07", 5) + line + "\r\n\x1B\x06\x1A";
  return Bytes(bytes.begin(), bytes.end());
}

TEST(WriteGraphicFile, ClosesTheInputFirstSoThatItMayBeReplaced) {
  Graphic same;
  same.folder.Write("out.gra", Framed("OOOO"));
  same.app->InputName = same.app->OutputName;
  same.app->InStream.Init(same.app->InputName, StreamMode::ReadExisting, 4096);
  same.app->ReadGraphicFile();
  same.app->Matrix[0][0] = 0;
  EXPECT_EQ(same.Write(), -1);
  EXPECT_EQ(TempFolder::Read(same.app->OutputName), Framed("NOOO"));
  EXPECT_FALSE(same.app->InStream.IsOpen());
}

TEST(WriteGraphicFile, AFailedWriteEndsWithTheStreamsMessageAndCode) {
  const struct {
    const char* output;  // in the test's folder unless absolute
    int code;
    const char* message;
  } cases[] = {
      {"no/such/folder.gra", 2, "Cannot initialize stream"},
      {"/dev/full", 4, "Cannot expand stream"},
  };
  for (const auto& c : cases) {
    Graphic g;
    g.app->OutputName = c.output[0] == '/' ? std::string(c.output) : g.folder / c.output;
    EXPECT_EQ(g.Write(), c.code) << c.output;
    EXPECT_EQ(g.console.Output, "Error!\r\r\n   Output file \"" + g.app->OutputName + "\" error. " + c.message + "\n");
  }
}

}  // namespace
