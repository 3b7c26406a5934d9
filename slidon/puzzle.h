// Loading a puzzle: reading the file is kept apart from parsing its text, so that the parser
// can be tried on strings.
//
// The text is cut into lines at every "\n"; a line shorter than two bytes is skipped, every
// other line is a row. A row is cut at every single space, and each piece is one cell: an
// unsigned 32-bit decimal number with an optional leading "+", 0 for the hole.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "slidon/board.h"
#include "slidon/text_buffer.h"

namespace slidon {

// What reading a file gives: its whole text, or the reason it could not be had.
struct FileText {
  TextBuffer text;
  int error = 0;  // the errno of the open or read that failed; 0 when the text is whole
};

// Reads the whole file at `path`, until a read returns nothing; the file is open only while it
// is read. A regular file's reported size only sizes the first read. A read interrupted by a
// signal is retried. A file that reports a size no process can hold, or grows past it, gives
// EFBIG; memory refused on the way is the out-of-memory end.
FileText read_text(const char* path);

// The board of the puzzle file at `path`. A file that cannot be opened or read, is not UTF-8,
// or holds a malformed number is a fatal error naming the file; an empty file is the empty
// board. A missing file's message ends with the command that copies the first of `samples`
// (paths of sample puzzles) that can be read. The file's text is released before the board
// is returned.
Board load_puzzle(const char* path, std::span<const char* const> samples);

// Where the first byte of `text` that is not part of well-formed UTF-8 stands, or nothing
// when all of `text` is.
std::optional<std::size_t> first_invalid_utf8(std::string_view text);

// The 1-based line of the byte at `offset` of `text`.
std::size_t line_of(std::string_view text, std::size_t offset);

// A piece of a row that is not a number.
struct Malformed {
  enum Kind { EmptyNumber, InvalidDigit, TooLarge };
  Kind kind;
  std::size_t line;        // 1-based
  std::size_t column;      // 1-based byte column of the piece's first byte
  std::string_view piece;  // as it stands in the parsed text
  bool ends_line = false;  // whether the piece is the last of its line
};

// What parsing gives: the board, or the first malformed piece (a view into the text).
struct Parsed {
  Board board;
  std::optional<Malformed> error;
};

// Parses `text`, which stays alive for as long as the error's piece is read. Every piece is
// checked before any cell is stored, so a malformed file costs no memory beyond its text.
Parsed parse(std::string_view text);

// The message for a malformed piece of file `file`, with its line and byte column, such as
// data/example.txt:1:5: invalid digit in "3\r". At most the first 32 bytes of the piece are
// quoted, then "…" and the piece's length. Bytes that are not printable ASCII are escaped,
// so that nothing from the file reaches the terminal raw. An empty piece adds what usually
// makes one, a first piece that starts with a UTF-8 byte order mark names the mark, a line
// that ends in a carriage return names Windows line ends and how to save without them, and
// a piece that holds a tab names the tab and how to put spaces in its place.
std::string describe(const Malformed& error, std::string_view file);

}  // namespace slidon
