#include "slidon/board.h"

#include <algorithm>
#include <array>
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

void hash(BoardView board, PackedKey& key) {
  // The codes are gathered in a 64-bit word, the first in the low bits, and written out four
  // bytes at a time. Numbers below 100 take no branch that depends on the board.
  constexpr std::size_t most_digits = 10;  // of an unsigned 32-bit number
  char* out = key.prepare(board.cells().size() * most_digits);
  std::uint64_t codes = 0;
  unsigned bits = 0;
  std::size_t length = 0;
  auto put = [&](std::uint64_t value, unsigned width) {
    codes |= value << bits;
    bits += width;
    if (bits >= 32) {
      for (int b = 0; b < 4; ++b) {
        *out++ = static_cast<char>(codes >> (8 * b));
      }
      codes >>= 32;
      bits -= 32;
    }
  };
  for (const Cell cell : board.cells()) {
    const std::uint32_t n = cell.number();
    if (n < 100) {
      const bool two = n >= 10;
      const std::uint32_t one = n == 0 ? PackedKey::hole_code : n;
      put(two ? (n / 10) | ((n % 10) << 4) : one, two ? 8 : 4);
      length += two ? 2 : 1;
    } else {
      std::array<char, most_digits> digits{};
      const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
      for (const char* d = digits.data(); d != end; ++d) {
        put(static_cast<std::uint64_t>(*d - '0'), 4);
        ++length;
      }
    }
  }
  for (; bits > 0; bits = bits > 8 ? bits - 8 : 0) {
    *out++ = static_cast<char>(codes);
    codes >>= 8;
  }
  key.finish(length);
}

Position find_hole(BoardView board) {
  for (std::size_t i = 0; i < board.row_count(); ++i) {
    const std::span<const Cell> row = board.row(i);
    for (std::size_t j = 0; j < row.size(); ++j) {
      if (row[j].empty()) {
        return {static_cast<std::ptrdiff_t>(i), static_cast<std::ptrdiff_t>(j)};
      }
    }
  }
  return {};
}

bool on_board(BoardView board, Position at) {
  if (at.row < 0 || at.column < 0) {
    return false;
  }
  const auto r = static_cast<std::size_t>(at.row);
  const auto c = static_cast<std::size_t>(at.column);
  return r < board.row_count() && c < board.row(0).size() && c < board.row(r).size();
}

Cell play(Board& board, Direction direction) {
  const Position hole = find_hole(board);
  const Position tile = neighbour(hole, direction);
  const auto hr = static_cast<std::size_t>(hole.row);
  const auto hc = static_cast<std::size_t>(hole.column);
  const auto tr = static_cast<std::size_t>(tile.row);
  const auto tc = static_cast<std::size_t>(tile.column);
  const Cell moved = board.at(tr, tc);
  board.exchange(hr, hc, tr, tc);
  return moved;
}

std::vector<Board> replay(const Board& start, std::span<const Direction> path) {
  std::vector<Board> boards{start};
  boards.reserve(path.size() + 1);
  for (const Direction direction : path) {
    Board next = boards.back();
    play(next, direction);
    boards.push_back(std::move(next));
  }
  return boards;
}

std::string hash(BoardView board) {
  std::string key;
  for (const Cell cell : board.cells()) {
    if (cell.empty()) {
      key += 'v';
    } else {
      formatting::plain(key, cell.number());
    }
  }
  return key;
}

}  // namespace slidon
