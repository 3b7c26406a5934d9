#include "flokk/driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "flokk/test_printing.h"

namespace {

using flokk::Vector;

// Runs that return the given points in turn.
Vector best_of(const std::vector<Vector>& results) {
  std::size_t next = 0;
  return flokk::best_of_runs([&] { return results.at(next++); });
}

TEST(Driver, KeepsTheStrictlyBestRunAndTheEarlierOfTies) {
  const Vector a{{1, 2, 3, 4, 5}};
  const Vector mirror{{-1, -2, -3, -4, -5}};  // the same value as a
  const Vector far{{100, 100, 100, 100, 100}};
  const Vector origin{};
  EXPECT_EQ(best_of({far, a, mirror, far, far, far, far, far, far, far}), a);
  EXPECT_EQ(best_of({a, a, a, a, a, a, a, a, a, mirror}), a);
  EXPECT_EQ(best_of({far, far, far, far, far, far, far, far, far, origin}), origin);
  EXPECT_THROW(best_of({a, a, a, a, a, a, a, a, a}), std::out_of_range);  // exactly ten runs
}

TEST(Driver, ReportLine) {
  EXPECT_EQ(flokk::report(Vector{}), "f(Vector { xi: [0, 0, 0, 0, 0] }) = 0\n");
  EXPECT_EQ(flokk::report(Vector{{-0.0, 0, 0, 0, 0}}), "f(Vector { xi: [-0, 0, 0, 0, 0] }) = 0\n");
  std::string expected = "f(Vector { xi: [1, -2.5, 0.1, 0.0000001, 0] }) = ";
  formatting::plain(expected, flokk::griewank(Vector{{1, -2.5, 0.1, 1e-7, 0}}));
  EXPECT_EQ(flokk::report(Vector{{1, -2.5, 0.1, 1e-7, 0}}), expected + "\n");
}

}  // namespace
