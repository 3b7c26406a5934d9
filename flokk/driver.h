// The best of ten runs and the report line of flokk.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "flokk/griewank.h"
#include "flokk/vector.h"
#include "formatting/forms.h"
#include "platform/status.h"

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
// runs before it found: "flokk: run 3 of 10, best so far 0.0412". On a narrow terminal the
// best value is kept longest, rounded to fewer decimals where its shortest form does not fit:
// the status only decorates, and the report prints the value whole.
inline platform::Status progress(int run, double best_so_far) {
  std::string runs_field = "run ";
  formatting::plain(runs_field, static_cast<std::uint32_t>(run));
  runs_field += " of ";
  formatting::plain(runs_field, static_cast<std::uint32_t>(runs));
  if (run == 1) {
    return {"flokk", {{{runs_field}}}, 0};
  }
  // The value's shortest form, then rounded to fewer and fewer decimals, down to one.
  std::vector<std::string> values(1);
  formatting::plain(values.front(), best_so_far);
  const std::size_t point = values.front().find('.');
  if (point != std::string::npos) {
    for (std::size_t decimals = values.front().size() - point - 2; decimals >= 1; --decimals) {
      std::array<char, 400> digits{};
      const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), best_so_far,
                                     std::chars_format::fixed, static_cast<int>(decimals))
                           .ptr;
      values.emplace_back(digits.data(), end);
    }
  }
  // With its words while they fit, then alone.
  platform::StatusField best;
  for (const std::string& value : values) {
    best.forms.push_back("best so far " + value);
  }
  best.forms.insert(best.forms.end(), values.begin(), values.end());
  return {"flokk", {{{runs_field}}, best}, 1};
}

// "f(Vector { xi: [...] }) = value\n", the value evaluated afresh from the point.
inline std::string report(const Vector& best) {
  return formatting::objective_line(best, griewank(best));
}

}  // namespace flokk
