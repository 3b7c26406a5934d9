/*
 * Checks `griewank` against a separately written long double evaluation, then at its edge values,
 * and finally checks the text that a Vector prints as. The reference divides where `griewank`
 * multiplies by rounded reciprocals, so the two agree only within a tolerance. The edge values and
 * the symmetry are compared exactly.
 */
#include "flokk/griewank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "flokk/test_printing.h"

namespace {

using flokk::griewank;
using flokk::Vector;

// The textbook formula in long double: an evaluation that shares no code or operation order
// with `griewank`.
long double reference(const Vector& x) {
  long double sum = 0;
  long double product = 1;
  for (int i = 0; i < 5; ++i) {
    const long double xi = x.xi[static_cast<std::size_t>(i)];
    sum += xi * xi;
    product *= std::cos(xi / std::sqrt(static_cast<long double>(i + 1)));
  }
  return 1 + sum / 4000 - product;
}

TEST(Griewank, AgreesWithAnIndependentEvaluation) {
  const std::vector<Vector> points = {
      {{1, -2.5, 0.1, 1e-7, 0}},
      {{3.14, 4.44, 5.43, 6.28, 7.02}},
      {{-3.14, -4.44, -5.43, -6.28, -7.02}},
      {{100, -200, 300, -400, 500}},
      {{1e-3, 2e-3, 3e-3, 4e-3, 5e-3}},
      {{12345.678, -0.5, 77.7, 1e4, -9999}},
      {{1e8, 0, 0, 0, 0}},
  };
  for (const Vector& x : points) {
    SCOPED_TRACE(::testing::PrintToString(x));
    const long double expected = reference(x);
    // Relative above 1 and absolute below it: near the minimum the sum and the product nearly
    // cancel, so few relative digits survive. At x1 = 1e8 the value is about 2.5e12, which allows
    // an error of about 2.5.
    const double tolerance = 1e-12 * std::fmax(1.0, std::fabs(static_cast<double>(expected)));
    EXPECT_NEAR(griewank(x), static_cast<double>(expected), tolerance);
    EXPECT_GE(griewank(x), 0.0);
  }
}

TEST(Griewank, SpecialValues) {
  const double zero = griewank(Vector{});
  EXPECT_EQ(zero, 0.0);
  EXPECT_FALSE(std::signbit(zero));

  // 2e154 is finite, but its square, 4e308, exceeds the largest double, about 1.8e308.
  EXPECT_EQ(griewank(Vector{{0, 0, 2e154, 0, 0}}), std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(griewank(Vector{{0, std::numeric_limits<double>::infinity(), 0, 0, 0}})));
  EXPECT_TRUE(std::isnan(griewank(Vector{{0, 0, 0, 0, std::nan("")}})));
  // Squares and cosines ignore the sign, so mirrored points must match bit for bit.
  EXPECT_EQ(griewank(Vector{{1, 2, 3, 4, 5}}), griewank(Vector{{-1, -2, -3, -4, -5}}));
}

TEST(Vector, DebugForm) {
  std::string out;
  debug(out, Vector{{1, -2.5, 0.1, 1e-7, 0}});
  EXPECT_EQ(out, "Vector { xi: [1, -2.5, 0.1, 0.0000001, 0] }");
  out.clear();
  debug(out, Vector{{-0.0, 0, 0, 0, 1e21}});
  EXPECT_EQ(out, "Vector { xi: [-0, 0, 0, 0, 1000000000000000000000] }");
}

}  // namespace
