// flokk and ridgel as a user runs them, on the real clock: each takes its whole budget.
#include <gtest/gtest.h>

#include "support/flokk_report.h"
#include "support/process.h"
#include "support/resting_point.h"

namespace {

TEST(Flokk, TenRunsOfAtLeastOneSecondEach) {
  const auto result = process::run(FLOKK);
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.err, "");
  support::expect_flokk_report(result.out);
  EXPECT_GE(result.seconds, 10.0);
}

TEST(Ridgel, FiveSecondsThenTheRestingPoint) {
  const auto result = process::run(RIDGEL);
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, support::resting_line());
  EXPECT_GE(result.seconds, 5.0);
}

}  // namespace
