// The best of ten runs and the report line of flokk.
#pragma once

#include <string>

#include "flokk/griewank.h"
#include "flokk/vector.h"

namespace flokk {

inline constexpr int runs = 10;

// Calls `run` ten times and keeps the result with the strictly smallest objective value;
// ties keep the earlier result.
template <class Run>
Vector best_of_runs(Run&& run) {
  Vector best = run();
  for (int n = 1; n < runs; ++n) {
    const Vector candidate = run();
    if (griewank(candidate) < griewank(best)) {
      best = candidate;
    }
  }
  return best;
}

// "f(Vector { xi: [...] }) = value\n", the value evaluated afresh from the point.
inline std::string report(const Vector& best) {
  return formatting::objective_line(best, griewank(best));
}

}  // namespace flokk
