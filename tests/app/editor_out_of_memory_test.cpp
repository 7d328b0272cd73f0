// Memory that cannot be had in the editor ends the program with its own
// error (code 5), never through an abort.
#include <gtest/gtest.h>

#include "editor_app_session.h"
#include "support/failing_allocation.h"
#include "support/temp_folder.h"

namespace {

TEST(OutOfMemory, EveryFailedAllocationOfAnEditorSessionEndsWithCodeFive) {
  TempFolder folder;
  const std::string picture = std::string(FIXTURES_DIR) + "/bmp4.bmp";
  for (std::size_t n = 0;; ++n) {
    ASSERT_LT(n, 20000u) << "the session never got through";
    EditorAppSession s;
    s.app->Params = {picture, folder / "out.gra", "-g", "-i"};
    s.Then([&] { s.ClickDot(3, 4); }).Then([&] { s.Key(scF5); });
    FailAllocationAfter(n);
    const int code = s.RunProgram();
    if (!AllocationFailed()) {
      EXPECT_EQ(code, 0) << s.console.Output;
      EXPECT_TRUE(s.AllStepsRan());
      break;
    }
    ASSERT_EQ(code, 5) << "allocation " << n << ": " << s.console.Output;
    EXPECT_NE(s.console.Output.find("Not enough memory"), std::string::npos) << "allocation " << n;
  }
}

}  // namespace
