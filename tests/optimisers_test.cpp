// flokk and ridgel as a user runs them: the built binaries in a fresh folder.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "flokk/griewank.h"
#include "process.h"
#include "ridgel/resting_point.h"

namespace {

TEST(Flokk, PrintsOneLineWhoseValueIsThatOfItsPoint) {
  const auto result = process::run(FLOKK);
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.err, "");
  const std::string number = "(-?[0-9]+(\\.[0-9]+)?)";
  const std::regex shape("f\\(Vector \\{ xi: \\[" + number + ", " + number + ", " + number + ", " +
                         number + ", " + number + "\\] \\}\\) = " + number + "\n");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(result.out, match, shape)) << result.out;
  flokk::Vector point;
  for (std::size_t k = 0; k < 5; ++k) {
    point.xi[k] = std::strtod(match[1 + 2 * k].str().c_str(), nullptr);
  }
  const double value = std::strtod(match[11].str().c_str(), nullptr);
  EXPECT_EQ(value, flokk::griewank(point));
  EXPECT_GE(value, 0.0);
  // Ten runs of at least one second each; the exact budget is tested with a fake clock.
  EXPECT_GE(result.seconds, 10.0);
  EXPECT_LT(result.seconds, 14.0);
}

TEST(Ridgel, PrintsTheRestingPoint) {
  const auto result = process::run(RIDGEL);
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, ridgel::testing::resting_line());
  EXPECT_GE(result.seconds, 5.0);
  EXPECT_LT(result.seconds, 8.0);
}

// Failures of the system that both programs meet the same way.
class Optimiser : public ::testing::TestWithParam<const char*> {};

TEST_P(Optimiser, NoEntropyIsIOErrorBeforeAnyOutput) {
  const auto result = process::run(GetParam(), process::preloading(NO_ENTROPY_SHIM));
  EXPECT_EQ(result.status, 101) << result.describe();
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("\nIO error\n"), std::string::npos) << result.err;
}

TEST_P(Optimiser, BrokenClockIsFatalBeforeAnyOutput) {
  const auto result = process::run(GetParam(), process::preloading(BROKEN_CLOCK_SHIM));
  EXPECT_EQ(result.status, 101) << result.describe();
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("\nfailed reading the monotonic clock: Invalid argument\n"),
            std::string::npos)
      << result.err;
}

TEST_P(Optimiser, FailedWritesAreFatal) {
  const auto full = process::run(GetParam(), process::writing_to(process::Stdout::DevFull));
  EXPECT_EQ(full.status, 101) << full.describe();
  EXPECT_NE(full.err.find("\nfailed printing to stdout: No space left on device\n"),
            std::string::npos);
  const auto closed = process::run(GetParam(), process::writing_to(process::Stdout::ClosedPipe));
  EXPECT_EQ(closed.signal, 0);
  EXPECT_EQ(closed.status, 101) << closed.describe();
  EXPECT_NE(closed.err.find("\nfailed printing to stdout: Broken pipe\n"), std::string::npos);
}

TEST_P(Optimiser, FileSizeLimitIsAFailedWriteThatLeavesNoPartialLine) {
  process::TemporaryFolder folder;
  process::Options options;
  options.stdout_to = process::Stdout::File;
  options.stdout_file = folder.path() / "out.txt";
  options.limits.push_back({RLIMIT_FSIZE, 10});  // within the report line
  const auto result = process::run(GetParam(), options);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 101) << result.describe();
  EXPECT_NE(result.err.find("\nfailed printing to stdout: File too large\n"), std::string::npos)
      << result.err;
  EXPECT_EQ(std::filesystem::file_size(options.stdout_file), 0U);
}

#ifndef BUILT_WITH_SANITIZERS  // the sanitizers need far more stack
TEST_P(Optimiser, RunsOnA32KiBStack) {
  process::Options options;
  options.limits.push_back({RLIMIT_STACK, 32L << 10});
  const auto result = process::run(GetParam(), options);
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.out.find("f("), 0U) << result.out;
}
#endif

INSTANTIATE_TEST_SUITE_P(Programs, Optimiser, ::testing::Values(FLOKK, RIDGEL),
                         [](const auto& param_info) {
                           return std::string(param_info.param).find("flokk") != std::string::npos
                                      ? "flokk"
                                      : "ridgel";
                         });

}  // namespace
