// flokk and ridgel as a user runs them: the built binaries in a fresh folder.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <ostream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "flokk/test_report.h"
#include "ridgel/test_resting_point.h"
#include "stepped_clocks.h"
#include "support/fatal_report.h"
#include "support/process.h"

namespace {

// Every run whose output depends on how much work fits into the budget is on the stepping
// clock (stepped_clocks.h): the same work on an idle machine and on a starved one. The
// real-time runs are in optimisers_real_time_test.cpp.

TEST(Flokk, PrintsOneLineWhoseValueIsThatOfItsPoint) {
  const auto result = support::run(FLOKK, stepped::flokk());
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.err, "");
  flokk::test::expect_report(result.out);
}

TEST(Ridgel, PrintsTheRestingPoint) {
  const auto result = support::run(RIDGEL, stepped::ridgel());
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, ridgel::test::resting_line());
}

TEST(Ridgel, InterruptedAndShortWritesLoseNothing) {
  // Every other write fails with EINTR, and the others move three bytes at most.
  const auto result =
      support::run(RIDGEL, support::preloading(INTERRUPTED_IO_SHIM, stepped::ridgel()));
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, ridgel::test::resting_line());
}

TEST(Flokk, ShowsItsRunsOnATerminalThenErasesThem) {
  support::Options options = stepped::flokk();
  options.stderr_terminal = true;
  const auto result = support::run(FLOKK, options);
  EXPECT_EQ(result.status, 0) << result.describe();
  flokk::test::expect_report(result.out);
  // Each run redraws the line in place; the last erasure comes before the report.
  std::string expected = "\rflokk: run 1 of 10\x1b\\[J\r";
  for (int run = 2; run <= 10; ++run) {
    expected += "\rflokk: run " + std::to_string(run) + " of 10, best so far [0-9.]+\x1b\\[J\r";
  }
  expected += "\r \x1b\\[J\r";
  EXPECT_TRUE(std::regex_match(result.err, std::regex(expected))) << result.err;
}

TEST(Flokk, KeepsTheBestValueInItsStatusOnANarrowTerminal) {
  // The first run has no best value; every later one shows it at any width, the run and the
  // program's name dropped first where the line does not fit, the value rounded last.
  struct Case {
    unsigned short columns;
    std::string later_runs;  // the lines of runs 2 to 10
  };
  for (const Case& c : {
           Case{80, "flokk: run ([0-9]+) of 10, best so far ([0-9.]+)"},
           Case{40, "flokk: best so far ([0-9.]+)"},
           Case{20, "best so far ([0-9.]+)"},
       }) {
    SCOPED_TRACE(std::to_string(c.columns) + " columns");
    support::Options options = stepped::flokk();
    options.stderr_terminal = true;
    options.terminal_columns = c.columns;
    const auto result = support::run(FLOKK, options);
    EXPECT_EQ(result.status, 0) << result.describe();
    // Every line drawn, between the return to its start and the erasure of what follows it,
    // fits in one column less than the width.
    std::vector<std::string> lines;
    for (std::size_t end = result.err.find("\x1b[J"); end != std::string::npos;
         end = result.err.find("\x1b[J", end + 1)) {
      const std::size_t start = result.err.rfind('\r', end);
      ASSERT_NE(start, std::string::npos) << result.err;
      lines.push_back(result.err.substr(start + 1, end - start - 1));
    }
    ASSERT_EQ(lines.size(), 11U) << result.err;  // ten runs, then the erasure
    EXPECT_EQ(lines.front(), "flokk: run 1 of 10");
    const std::regex later(c.later_runs);
    for (std::size_t run = 2; run <= 10; ++run) {
      const std::string& line = lines[run - 1];
      EXPECT_LE(line.size(), c.columns - 1U) << line;
      std::smatch fields;
      ASSERT_TRUE(std::regex_match(line, fields, later)) << line;
      if (c.columns == 80) {
        EXPECT_EQ(fields[1], std::to_string(run)) << line;
      }
    }
    EXPECT_EQ(lines.back(), " ");  // the erasure
  }
}

TEST(Ridgel, ShowsSecondsLeftOnATerminalThenErasesThem) {
  support::Options options = stepped::ridgel();
  options.stderr_terminal = true;
  const auto result = support::run(RIDGEL, options);
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.out, ridgel::test::resting_line());
  EXPECT_EQ(result.err,
            "\rridgel: 5 s left\x1b[J\r\rridgel: 4 s left\x1b[J\r\rridgel: 3 s left\x1b[J\r"
            "\rridgel: 2 s left\x1b[J\r\rridgel: 1 s left\x1b[J\r\r \x1b[J\r");
}

TEST(Optimisers, AStoppedTerminalHoldsUpNoWork) {
  // Standard error is a terminal whose output is stopped for the whole run: the status is
  // skipped rather than waited for, and nothing needs erasing before the report.
  support::Options stopped;
  stopped.stderr_terminal = true;
  stopped.terminal_stopped = true;
  const auto ridgel = support::run(RIDGEL, stepped::ridgel(stopped));
  EXPECT_EQ(ridgel.status, 0) << ridgel.describe();
  EXPECT_EQ(ridgel.err, "");
  EXPECT_EQ(ridgel.out, ridgel::test::resting_line());
  const auto flokk = support::run(FLOKK, stepped::flokk(stopped));
  EXPECT_EQ(flokk.status, 0) << flokk.describe();
  EXPECT_EQ(flokk.err, "");
  flokk::test::expect_report(flokk.out);
}

TEST(Optimisers, ABackgroundJobDrawsNoStatus) {
  // Run as `ridgel &` on a terminal with `stty tostop`: a status write would stop the job.
  support::Options background;
  background.stderr_terminal = true;
  background.background_job = true;
  const auto ridgel = support::run(RIDGEL, stepped::ridgel(background));
  EXPECT_EQ(ridgel.status, 0) << ridgel.describe();
  EXPECT_EQ(ridgel.err, "");
  EXPECT_EQ(ridgel.out, ridgel::test::resting_line());
}

TEST(Flokk, ErasesItsStatusBeforeAFatalReport) {
  support::Options options = support::preloading(BROKEN_CLOCK_SHIM);
  options.stderr_terminal = true;
  const auto result = support::run(FLOKK, options);
  support::expect_fatal_report(result, "failed reading the monotonic clock: Invalid argument",
                               "platform/stopwatch.cpp");
  EXPECT_EQ(result.err.rfind("\rflokk: run 1 of 10\x1b[J\r\r \x1b[J\rthread \"main\" stopped", 0),
            0U)
      << result.err;
}

// Failures of the system that both programs meet the same way, each case named by its program.
struct Program {
  const char* name;
  const char* path;
  friend void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }
};

class Optimiser : public ::testing::TestWithParam<Program> {};

TEST_P(Optimiser, NoEntropyIsIOErrorBeforeOutput) {
  const auto result = support::run(GetParam().path, support::preloading(NO_ENTROPY_SHIM));
  EXPECT_EQ(result.out, "");
  support::expect_fatal_report(result, "IO error", "platform/random.cpp");
}

TEST_P(Optimiser, BrokenClockIsFatalBeforeOutput) {
  const auto result = support::run(GetParam().path, support::preloading(BROKEN_CLOCK_SHIM));
  EXPECT_EQ(result.out, "");
  support::expect_fatal_report(result, "failed reading the monotonic clock: Invalid argument",
                               "platform/stopwatch.cpp");
}

#ifndef BUILT_WITH_SANITIZERS  // the sanitizers need far more stack
TEST_P(Optimiser, RunsOnA32KiBStack) {
  support::Options options =
      std::string(GetParam().name) == "flokk" ? stepped::flokk() : stepped::ridgel();
  options.limits.push_back({RLIMIT_STACK, 32L << 10});
  const auto result = support::run(GetParam().path, options);
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.out.find("f("), 0U) << result.out;
}
#endif

INSTANTIATE_TEST_SUITE_P(Programs, Optimiser,
                         ::testing::Values(Program{"flokk", FLOKK}, Program{"ridgel", RIDGEL}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
