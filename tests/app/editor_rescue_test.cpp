// A drawing whose output cannot be written when the editor is left is kept
// in a rescue file, beside the output or else in the temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "document/graphic_shape.h"
#include "editor_app_session.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The user's temporary folder, for as long as the test runs.
struct TemporaryFolderSetting {
  explicit TemporaryFolderSetting(const std::string& folder) {
    if (const char* old = std::getenv("TMPDIR")) saved = old;
    setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TemporaryFolderSetting() {
    if (saved.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", saved.c_str(), 1);
    }
  }
  std::string saved;
};

TEST(Rescue, TheDrawingGoesToARescueFileThatTheMessageNames) {
  struct Case {
    const char* name;
    // What happens to the output's folder while the editor is open.
    std::function<void(const std::string& folder)> meanwhile;
    const char* rescueFolder;  // "out" beside the output, "temp" the temporary folder
    const char* rescueName;
  } cases[] = {
      {"folder removed", [](const std::string& f) { fs::remove_all(f); }, "temp", "drawing-rescue.gra"},
      {"output name taken by a folder", [](const std::string& f) { fs::create_directory(f + "/drawing.gra"); },
       "out", "drawing-rescue.gra"},
      {"first rescue name taken", [](const std::string& f) {
         fs::create_directory(f + "/drawing.gra");
         std::ofstream(f + "/drawing-rescue.gra") << "kept";
       }, "out", "drawing-rescue-2.gra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root;
    const std::string out = root / "out", temp = root / "temp";
    fs::create_directory(out);
    fs::create_directory(temp);
    TemporaryFolderSetting tmpdir(temp);

    EditorAppSession s;
    s.InitFrom({out + "/drawing.gra", "-i"});
    s.Then([&] {
      c.meanwhile(out);
      s.ClickDot(3, 4);
      s.Key(scEnter);
    });
    EXPECT_EQ(s.Run(), 2);
    const std::string rescue = (c.rescueFolder == std::string("out") ? out : temp) + "/" + c.rescueName;
    EXPECT_NE(s.console.Output.find("Output file \"" + out + "/drawing.gra\" error. The drawing is kept in \"" +
                                    rescue + "\". Cannot initialize stream"),
              std::string::npos)
        << s.console.Output;
    // The whole paper, with the one dot drawn.
    EXPECT_EQ(fs::file_size(rescue), 2192u);
    const auto shape = ReadGraphicShape(rescue);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->RaisedWidth, 4);
    EXPECT_EQ(shape->RaisedHeight, 5);
    if (fs::exists(out + "/drawing-rescue-2.gra")) {
      EXPECT_EQ(TempFolder::Read(out + "/drawing-rescue.gra"), std::vector<unsigned char>({'k', 'e', 'p', 't'}));
    }
  }
}

}  // namespace
