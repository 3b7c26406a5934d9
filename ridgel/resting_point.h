// For the tests: the point where every climb comes to rest, computed apart from the climb.
#pragma once

namespace ridgel::testing {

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

}  // namespace ridgel::testing
