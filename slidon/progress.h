// The status of a long search on a terminal: how many boards were expanded and how many wait,
// shown each time another 2^20 boards have been expanded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "formatting/forms.h"
#include "platform/status.h"

namespace slidon {

inline constexpr std::size_t progress_every = std::size_t{1} << 20;

// Whether the status is due once `expanded` boards have been expanded (at least one).
constexpr bool progress_due(std::size_t expanded) {
  return expanded % progress_every == 0;
}

// The two counts of the status, passed by name.
struct SearchCounts {
  std::size_t expanded;  // boards expanded so far
  std::size_t waiting;   // boards on the open list
};

// "slidon: 1048576 boards expanded, 3531140 waiting"; on a narrow terminal the boards expanded
// are kept longest, down to the bare number.
inline platform::Status progress(const SearchCounts& counts) {
  auto number = [](std::size_t n) {
    std::string text;
    formatting::plain(text, std::uint64_t{n});
    return text;
  };
  const std::string expanded = number(counts.expanded);
  return {"slidon",
          {{{expanded + " boards expanded", expanded + " expanded", expanded}},
           {{number(counts.waiting) + " waiting"}}},
          0};
}

}  // namespace slidon
