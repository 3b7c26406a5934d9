// The status of a long search on a terminal: how many boards were expanded and how many wait,
// shown each time another 2^20 boards have been expanded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "formatting/forms.h"

namespace slidon {

inline constexpr std::size_t progress_every = std::size_t{1} << 20;

// Whether the status is due once `expanded` boards have been expanded (at least one).
constexpr bool progress_due(std::size_t expanded) {
  return expanded % progress_every == 0;
}

// The two counts of the status, given by name, `{.expanded = ..., .waiting = ...}`: the
// names must come in this order, so counts given the wrong way round do not compile.
struct Progress {
  std::size_t expanded;  // boards expanded
  std::size_t waiting;   // nodes in the open list
};

// "slidon: 1048576 boards expanded, 3531140 waiting".
inline std::string progress(Progress counts) {
  std::string line = "slidon: ";
  formatting::plain(line, std::uint64_t{counts.expanded});
  line += " boards expanded, ";
  formatting::plain(line, std::uint64_t{counts.waiting});
  line += " waiting";
  return line;
}

}  // namespace slidon
