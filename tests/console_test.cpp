// The console conventions, seen from outside a process: what reaches standard output and
// standard error, and how the process ends, when writing or the system fails.
#include <gtest/gtest.h>

#include <csignal>

#include "support/fatal_report.h"
#include "support/process.h"

namespace {

using support::expect_fatal_report;
using support::Options;
using support::Stdout;

support::Result probe(const std::string& scenario, Options options = {}) {
  options.arguments = {scenario};
  return support::run(CONSOLE_PROBE, options);
}

TEST(Console, LinesAreWrittenWhole) {
  const auto result = probe("lines");
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.out, "a line\na line\na line\n");
  EXPECT_EQ(result.err, "");
}

TEST(Console, OutputWithoutLineEndIsWrittenAtTheEnd) {
  const auto result = probe("partial");
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.out, "no line end");
}

TEST(Console, FullDeviceIsFatal) {
  const auto result = probe("lines", support::writing_to(Stdout::DevFull));
  expect_fatal_report(result, "failed printing to stdout: No space left on device",
                      "platform/console.cpp", support::Note::Output);
}

TEST(Console, ClosedPipeIsFatalNotASignal) {
  const auto result = probe("lines", support::writing_to(Stdout::ClosedPipe));
  expect_fatal_report(result, "failed printing to stdout: Broken pipe", "platform/console.cpp",
                      support::Note::ClosedPipe);
}

TEST(Console, FatalReportsWhereAndWritesPendingOutput) {
  const auto result = probe("fatal");
  EXPECT_EQ(result.out, "complete line\npending part");
  expect_fatal_report(result, "the probe gave up", "tests/console_probe.cpp");
  // The stack-trace hint names the program as it was started.
  const std::string hint_end = std::string(" --args ") + CONSOLE_PROBE + "\n";
  EXPECT_EQ(result.err.substr(result.err.size() - hint_end.size()), hint_end) << result.err;
}

TEST(Console, EscapedExceptionIsFatal) {
  const auto result = probe("throw");
  // Named as an exception, so that the console's own line is not taken for the failing one.
  expect_fatal_report(result, "uncaught exception: index 7 is past the end of \"abc\"",
                      "platform/console.cpp");
}

TEST(Console, NoEntropyIsIOError) {
  const auto result = probe("random", support::preloading(NO_ENTROPY_SHIM));
  EXPECT_EQ(result.out, "");
  expect_fatal_report(result, "IO error", "platform/random.cpp");
}

TEST(Console, InterruptedEntropyIsRetried) {
  const auto result = probe("random", support::preloading(INTERRUPTED_ENTROPY_SHIM));
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.out, "seeded\n");
}

TEST(Console, BrokenClockIsFatal) {
  const auto result = probe("clock", support::preloading(BROKEN_CLOCK_SHIM));
  EXPECT_EQ(result.out, "");
  expect_fatal_report(result, "failed reading the monotonic clock: Invalid argument",
                      "platform/stopwatch.cpp");
}

#ifndef BUILT_WITH_SANITIZERS  // the sanitizers reserve far more address space than the limit
TEST(Console, OutOfMemoryReportStartsOnACleanLine) {
  // A status line showing is erased before the report, with the same bytes as ever.
  Options options = support::limited_to(64L << 20);
  options.stderr_terminal = true;
  const auto result = probe("status-memory", options);
  EXPECT_EQ(result.signal, SIGABRT) << result.describe();
  EXPECT_EQ(result.err,
            "\rprobe: hoarding\x1b[J\r\r \x1b[J\rfatal runtime error: out of memory\r\n");
}
#endif

TEST(Console, ASizeTheAllocatorRefusesIsOutOfMemoryToo) {
  const auto result = probe("refused");
  EXPECT_EQ(result.signal, SIGABRT) << result.describe();
  EXPECT_EQ(result.err, "fatal runtime error: out of memory\n");
  EXPECT_EQ(result.out, "before\n");
}

#ifndef BUILT_WITH_SANITIZERS  // the sanitizers reserve far more address space than the limit
TEST(Console, OutOfMemoryAbortsWithoutWritingPendingOutput) {
  const auto result = probe("memory", support::limited_to(64L << 20));
  EXPECT_EQ(result.signal, SIGABRT) << result.describe();
  EXPECT_EQ(result.err, "fatal runtime error: out of memory\n");
  EXPECT_EQ(result.out, "before\n");
}
#endif

}  // namespace
