// Test-only: for ridgel's tests, the point where every climb comes to rest, computed apart
// from the climb.
#pragma once

#include <string>

#include "formatting/forms.h"

namespace ridgel::test {

// 5 lowered `times` times by 0.01, one double addition of -0.01 at a time.
inline double lowered(int times) {
  double x = 5;
  for (int n = 0; n < times; ++n) {
    x = x + -0.01;
  }
  return x;
}

// The double reached from 5 by exactly 500 such additions, from which neither step of 0.01 is
// accepted.
inline double resting_point() {
  return lowered(500);
}

// The iterations that a run under test makes: ten times the most that any of 2,000 seeded
// climbs needed before best came to rest (196,251; the mean was 191,661). The climb test
// `ComesToRestWellWithinTheTestedIterations` checks a fifth of it on ten seeds of its own.
inline constexpr long tested_iterations = 2'000'000;

// The line that every complete run prints: the resting point in both coordinates and its
// value, (r·r) + (r·r).
inline std::string resting_line() {
  const double r = resting_point();
  std::string line = "f(Vertex { xi: [";
  formatting::debug(line, r);
  line += ", ";
  formatting::debug(line, r);
  line += "] }) = ";
  formatting::plain(line, (r * r) + (r * r));
  line += "\n";
  return line;
}

}  // namespace ridgel::test
