// The fault sweep's preloaded library in the build it comes from, sanitizers included: a
// setting it cannot follow ends the program before it does anything, and a fault it is asked
// for comes.
#include <gtest/gtest.h>

#include <string>

#include "support/process.h"
#include "support/temporary_folder.h"

namespace {

// Runs `program` with the fault `setting`, slidon on a board one move from its goal.
support::Result run_with(const char* program, const std::string& setting) {
  const support::TemporaryFolder folder;
  folder.write("data/example.txt", "1 2 3\n4 5 6\n7 0 8\n");
  support::Options options =
      support::preloading(FAULT_SWEEP_SHIM, support::in_folder(folder.path()));
  options.environment.push_back("FAULT_SWEEP_FAULT=" + setting);
  return support::run(program, options);
}

TEST(FaultSweepShim, ABadSettingEndsEachProgramWith125) {
  for (const char* program : {FLOKK, RIDGEL, SLIDON}) {
    const auto result = run_with(program, "bogus");
    EXPECT_EQ(result.status, 125) << program << ": " << result.describe();
    EXPECT_EQ(result.out, "") << program;
  }
  for (const char* setting : {"", "read", "read:1", "reads:1:EIO", "read:0:EIO", "read:x:EIO",
                              "read:1:EWHAT", "read:1:", ":1:EIO"}) {
    const auto result = run_with(SLIDON, setting);
    EXPECT_EQ(result.status, 125) << '"' << setting << "\": " << result.describe();
  }
}

TEST(FaultSweepShim, FailsTheCallItIsAskedTo) {
  // slidon's first write is its whole output: failed, it is a fatal error.
  const auto failed = run_with(SLIDON, "writev:1:EIO");
  EXPECT_EQ(failed.status, 101) << failed.describe();
  EXPECT_NE(failed.err.find("failed printing to stdout: Input/output error\n"), std::string::npos)
      << failed.err;
  // A call past the last one leaves the run as it is.
  const auto unfailed = run_with(SLIDON, "writev:1000:EIO");
  EXPECT_EQ(unfailed.status, 0) << unfailed.describe();
}

}  // namespace
