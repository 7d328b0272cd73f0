// Memory that cannot be had, wherever it is asked for, ends the program with
// its own error (code 5), never through an abort.
#include <gtest/gtest.h>

#include "support/app_harness.h"
#include "support/failing_allocation.h"
#include "support/temp_folder.h"

namespace {

// Fails each allocation of a whole batch run in turn, the first to the last.
TEST(OutOfMemory, EveryFailedAllocationOfABatchRunEndsWithCodeFive) {
  TempFolder folder;
  const std::string picture = std::string(FIXTURES_DIR) + "/bmp4.bmp";
  int failures = 0;
  for (std::size_t n = 0;; ++n) {
    ASSERT_LT(n, 20000u) << "the run never got through";
    AppHarness run({picture, folder / "out.gra", "-i", "-s2"});
    FailAllocationAfter(n);
    const int code = run.InitAndRun();
    if (!AllocationFailed()) {
      EXPECT_EQ(code, 0) << run.console.Output;
      break;
    }
    ++failures;
    ASSERT_EQ(code, 5) << "allocation " << n << ": " << run.console.Output;
    EXPECT_NE(run.console.Output.find("Error!\r\r\n   Not enough memory\n"), std::string::npos)
        << "allocation " << n << ": " << run.console.Output;
  }
  EXPECT_GT(failures, 0);
}

}  // namespace
