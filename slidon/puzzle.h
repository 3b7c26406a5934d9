// Loading a puzzle: reading the file is kept apart from parsing its text, so that the parser
// can be tried on strings.
//
// The text is cut into lines at every "\n"; a line shorter than two bytes is skipped, every
// other line is a row. A row is cut at every single space, and each piece is one cell: an
// unsigned 32-bit decimal number with an optional leading "+", 0 for the hole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "slidon/board.h"

namespace slidon {

// The whole text of the file at `path`, or nothing when it cannot be opened or read or is not
// valid UTF-8. The file is open only while it is read.
std::optional<std::string> read_text(const char* path);

// Whether `text` is well-formed UTF-8.
bool valid_utf8(std::string_view text);

// A piece of a row that is not a number.
struct Malformed {
  enum Kind { EmptyNumber, InvalidDigit, TooLarge };
  Kind kind;
  std::size_t line;   // 1-based
  std::string piece;  // as it stands in the file
};

// What parsing gives: the board, or the first malformed piece.
struct Parsed {
  Board board;
  std::optional<Malformed> error;
};

Parsed parse(std::string_view text);

// The message for a malformed piece of file `file`, such as
// data/example.txt:1: invalid digit in "3\r". Bytes that are not printable ASCII are escaped,
// so that nothing from the file reaches the terminal raw.
std::string describe(const Malformed& error, std::string_view file);

}  // namespace slidon
