// Test-only: for the tests of flokk as a whole program, a check of its one report line.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "flokk/griewank.h"

namespace flokk::test {

// `out` is one line "f(Vector { xi: [x1, ..., x5] }) = value", every number positional, and
// the value is exactly griewank of the point printed, and not negative.
inline void expect_report(const std::string& out) {
  const std::string number = "(-?[0-9]+(\\.[0-9]+)?)";
  const std::regex shape("f\\(Vector \\{ xi: \\[" + number + ", " + number + ", " + number + ", " +
                         number + ", " + number + "\\] \\}\\) = " + number + "\n");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(out, match, shape)) << out;
  Vector point;
  for (std::size_t k = 0; k < 5; ++k) {
    point.xi[k] = std::strtod(match[1 + 2 * k].str().c_str(), nullptr);
  }
  const double value = std::strtod(match[11].str().c_str(), nullptr);
  EXPECT_EQ(value, griewank(point));
  EXPECT_GE(value, 0.0);
}

}  // namespace flokk::test
