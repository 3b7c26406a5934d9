#include "slidon/board.h"

#include <algorithm>
#include <charconv>

#include "formatting/forms.h"
#include "platform/console.h"

namespace slidon {

namespace {

void draw_row(std::string& out, std::span<const Cell> row) {
  out += '|';
  for (const Cell cell : row) {
    if (cell.empty()) {
      out += "empty";
    } else {
      formatting::padded(out, cell.number(), 5);
    }
    out += '|';
  }
  out += '\n';
}

// |a - b| of two numbers taken as signed 32-bit values, wrapping as two's complement does.
std::uint32_t distance(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t difference = a - b;
  return static_cast<std::int32_t>(difference) < 0 ? 0U - difference : difference;
}

}  // namespace

void draw(BoardView board) {
  std::string line;
  for (std::size_t i = 0; i < board.row_count(); ++i) {
    line.clear();
    draw_row(line, board.row(i));
    platform::print(line);
  }
}

std::string drawing(BoardView board) {
  std::string out;
  for (std::size_t i = 0; i < board.row_count(); ++i) {
    draw_row(out, board.row(i));
  }
  return out;
}

std::uint32_t distance_to_goal(BoardView board, Cell cell, std::size_t i, std::size_t j) {
  // All arithmetic is on 32 bits, wrapping: positions and numbers beyond that range give a
  // defined, if meaningless, estimate.
  const auto rows = static_cast<std::uint32_t>(board.row_count());
  const auto columns = static_cast<std::uint32_t>(board.row(0).size());
  const std::uint32_t v = cell.empty() ? columns * rows : cell.number();
  const std::uint32_t goal_column = (v - 1) % rows;
  const std::uint32_t goal_row = (v - 1) / columns;
  return distance(goal_column, static_cast<std::uint32_t>(j)) +
         distance(goal_row, static_cast<std::uint32_t>(i));
}

std::uint32_t heuristic(BoardView board) {
  if (board.row_count() == 0) {
    platform::fatal("index out of range: the estimate reads the first row of a board without rows");
  }
  if (board.row(0).empty() && !board.cells().empty()) {
    platform::fatal("attempt to divide by zero");
  }
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < board.row_count(); ++i) {
    const std::span<const Cell> row = board.row(i);
    for (std::size_t j = 0; j < row.size(); ++j) {
      sum += distance_to_goal(board, row[j], i, j);
    }
  }
  return sum;
}

void hash(BoardView board, std::string& key) {
  constexpr std::size_t most_digits = 10;  // of an unsigned 32-bit number
  key.resize(board.cells().size() * most_digits);
  char* out = key.data();
  for (const Cell cell : board.cells()) {
    if (cell.empty()) {
      *out++ = 'v';
    } else if (cell.number() < 10) {
      *out++ = static_cast<char>('0' + cell.number());  // the common case, without a conversion
    } else {
      out = std::to_chars(out, out + most_digits, cell.number()).ptr;
    }
  }
  key.resize(static_cast<std::size_t>(out - key.data()));
}

std::string hash(BoardView board) {
  std::string key;
  hash(board, key);
  return key;
}

}  // namespace slidon
