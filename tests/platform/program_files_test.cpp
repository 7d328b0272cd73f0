#include <gtest/gtest.h>

#include <filesystem>

#include "platform/program_files.h"
#include "support/temp_folder.h"

namespace {

// Beside the program when the file is there; otherwise, for a program in a
// bin folder, in the installation's folder; otherwise beside it all the same.
TEST(ProgramFiles, BesideTheProgramOrInstalled) {
  TempFolder dir;
  std::filesystem::create_directories(dir / "build");
  std::filesystem::create_directories(dir / "usr/bin");
  dir.Write("build/raradezi.zaz", "");
  dir.Write("usr/bin/here.zaz", "");
  struct Case {
    std::string program, file, want;
  } cases[] = {
      {dir / "build/dudivizi", "raradezi.zaz", dir / "build/raradezi.zaz"},
      {dir / "usr/bin/dudivizi", "raradezi.zaz", dir / "usr/share/dudivizi/raradezi.zaz"},
      {dir / "usr/bin/dudivizi", "here.zaz", dir / "usr/bin/here.zaz"},
      {dir / "alone/dudivizi", "raradezi.zaz", dir / "alone/raradezi.zaz"},
      {dir / "usr/xbin/dudivizi", "raradezi.zaz", dir / "usr/xbin/raradezi.zaz"},
      {"bin/dudivizi", "raradezi.zaz", "share/dudivizi/raradezi.zaz"},
      {"dudivizi", "raradezi.zaz", "raradezi.zaz"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgramFile(c.program, "share/dudivizi", c.file), c.want) << c.program;
}

}  // namespace
