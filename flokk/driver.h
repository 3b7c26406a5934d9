// The best of ten runs and the report line of flokk.
#pragma once

#include <cstdint>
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

// The status shown on a terminal as run `run` (1 to 10) starts, with the smallest value the
// runs before it found: "flokk: run 3 of 10, best so far 0.0412".
inline std::string progress(int run, double best_so_far) {
  std::string line = "flokk: run ";
  formatting::plain(line, static_cast<std::uint32_t>(run));
  line += " of ";
  formatting::plain(line, static_cast<std::uint32_t>(runs));
  if (run > 1) {
    line += ", best so far ";
    formatting::plain(line, best_so_far);
  }
  return line;
}

// "f(Vector { xi: [...] }) = value\n", the value evaluated afresh from the point.
inline std::string report(const Vector& best) {
  return formatting::objective_line(best, griewank(best));
}

}  // namespace flokk
