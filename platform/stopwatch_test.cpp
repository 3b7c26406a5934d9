/*
 * Checks the subtraction of instants on fixed values, then the real clock through two readings in
 * a row. The fixed cases centre on the borrow, where the seconds fields alone would give one
 * second too many.
 */
#include "platform/stopwatch.h"

#include <gtest/gtest.h>

namespace {

using platform::between;
using platform::Instant;

TEST(Stopwatch, DifferenceBorrowsASecond) {
  struct Case {
    Instant start, end;
    std::int64_t seconds, nanoseconds;
  };
  // From 10 s 900'000'000 ns to 11 s 100'000'000 ns the raw difference is 1 s and -800'000'000 ns,
  // which the borrow turns into 0 s and 200'000'000 ns.
  const Case cases[] = {
      {{10, 0}, {10, 0}, 0, 0},
      {{10, 900'000'000}, {11, 100'000'000}, 0, 200'000'000},  // seconds fields differ by 1
      {{10, 999'999'999}, {11, 999'999'998}, 0, 999'999'999},
      {{10, 999'999'999}, {11, 999'999'999}, 1, 0},
      {{10, 500}, {15, 100}, 4, 999'999'600},
      {{0, 0}, {5, 0}, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start.seconds) + " s " + std::to_string(c.start.nanoseconds) +
                 " ns to " + std::to_string(c.end.seconds) + " s " +
                 std::to_string(c.end.nanoseconds) + " ns");
    const auto elapsed = between(c.start, c.end);
    EXPECT_EQ(elapsed.seconds, c.seconds);
    EXPECT_EQ(elapsed.nanoseconds, c.nanoseconds);
  }
}

TEST(Stopwatch, ClockMovesForward) {
  const Instant a = platform::now();
  const Instant b = platform::now();
  const auto elapsed = between(a, b);
  // Two readings may be equal, so zero is accepted.
  EXPECT_GE(elapsed.seconds, 0);
  EXPECT_GE(elapsed.nanoseconds, 0);
  EXPECT_LT(elapsed.nanoseconds, 1'000'000'000);
}

}  // namespace
