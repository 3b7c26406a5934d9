// flokk and ridgel as a user runs them, on the real clock: each takes its whole budget.
#include <gtest/gtest.h>

#include "flokk/test_report.h"
#include "ridgel/test_resting_point.h"
#include "support/process.h"

namespace {

TEST(Flokk, TenRunsOfAtLeastOneSecondEach) {
  const auto result = support::run(FLOKK);
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.err, "");
  flokk::test::expect_report(result.out);
  EXPECT_GE(result.seconds, 10.0);
}

TEST(Ridgel, FiveSecondsThenTheRestingPoint) {
  const auto result = support::run(RIDGEL);
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, ridgel::test::resting_line());
  EXPECT_GE(result.seconds, 5.0);
}

}  // namespace
