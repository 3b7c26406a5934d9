#include "slidon/board.h"

#include <algorithm>

#include "formatting/console.h"
#include "formatting/forms.h"

namespace slidon {

Board::Board(std::span<const std::uint32_t> row_ends, std::span<const std::uint32_t> numbers)
    : rows_(row_ends.size()), words_(row_ends.size() + numbers.size(), 0) {
  std::ranges::copy(row_ends, words_.data());
  std::ranges::copy(numbers, words_.data() + rows_);
}

namespace {

void draw_row(std::string& out, std::span<const std::uint32_t> row) {
  out += '|';
  for (const std::uint32_t number : row) {
    if (number == 0) {
      out += "empty";
    } else {
      formatting::padded(out, number, 5);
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

void draw(const Board& board) {
  std::string line;
  for (std::size_t i = 0; i < board.row_count(); ++i) {
    line.clear();
    draw_row(line, board.row(i));
    console::print(line);
  }
}

std::string drawing(const Board& board) {
  std::string out;
  for (std::size_t i = 0; i < board.row_count(); ++i) {
    draw_row(out, board.row(i));
  }
  return out;
}

std::uint32_t heuristic(const Board& board) {
  if (board.row_count() == 0) {
    console::fatal("index out of range: the estimate reads the first row of a board without rows");
  }
  // All arithmetic is on 32 bits, wrapping: positions and numbers beyond that range give a
  // defined, if meaningless, estimate.
  const auto rows = static_cast<std::uint32_t>(board.row_count());
  const auto columns = static_cast<std::uint32_t>(board.row_length(0));
  const std::uint32_t hole = columns * rows;
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < board.row_count(); ++i) {
    const std::span<const std::uint32_t> row = board.row(i);
    for (std::size_t j = 0; j < row.size(); ++j) {
      if (columns == 0) {
        console::fatal("attempt to divide by zero");
      }
      const std::uint32_t v = row[j] == 0 ? hole : row[j];
      const std::uint32_t goal_column = (v - 1) % rows;
      const std::uint32_t goal_row = (v - 1) / columns;
      sum += distance(goal_column, static_cast<std::uint32_t>(j)) +
             distance(goal_row, static_cast<std::uint32_t>(i));
    }
  }
  return sum;
}

void hash(const Board& board, std::string& key) {
  key.clear();
  for (const std::uint32_t number : board.numbers()) {
    if (number == 0) {
      key += 'v';
    } else if (number < 10) {
      key += static_cast<char>('0' + number);  // the common case, without a conversion
    } else {
      formatting::plain(key, number);
    }
  }
}

std::string hash(const Board& board) {
  std::string key;
  hash(board, key);
  return key;
}

}  // namespace slidon
