// A program's status line as fields, laid out to fit a terminal's width: the whole line where
// there is room, and on a narrow terminal the most useful number first, its name and the lesser
// fields dropped before it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One field of a status line: one number with its words, in forms from the longest to the
// shortest, each holding the number whole, such as "2097152 boards expanded", "2097152
// expanded" and "2097152".
struct StatusField {
  std::vector<std::string> forms;
};

// A status line, shown whole as the program's name, ": ", then the fields' longest forms
// separated by ", ": "slidon: 2097152 boards expanded, 1823367 waiting".
struct Status {
  std::string_view program;
  std::vector<StatusField> fields;  // in the order shown
  std::size_t most_useful = 0;      // the field kept when nothing else fits
};

// The status laid out in at most `width` columns (one a byte). The first of these that fits:
// the whole line; the line without its lesser fields, dropped from the last; the most useful
// field alone, in its forms from the longest to the shortest; and when not even the shortest
// fits, as much of the program's name as does. No number is ever cut.
std::string fitted(const Status& status, std::size_t width);

}  // namespace platform
