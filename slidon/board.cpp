#include "slidon/board.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "formatting/forms.h"
#include "platform/console.h"

namespace slidon {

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

void draw(BoardView board) {
  std::string line;
  for (std::size_t i = 0; i < board.row_count(); ++i) {
    line.clear();
    draw_row(line, board.row(i));
    platform::print(line);
  }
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

namespace {

// The packed codes of each number below 100 in the low byte, and their count above it: the
// hole (0) is the one code 10, a digit its own code, and a number of two digits both codes,
// the first in the low half.
constexpr std::array<std::uint16_t, 100> small_codes = [] {
  std::array<std::uint16_t, 100> codes{};
  codes[0] = (1U << 8) | PackedKey::hole_code;
  for (unsigned n = 1; n < 100; ++n) {
    codes[n] =
        static_cast<std::uint16_t>(n < 10 ? (1U << 8) | n : (2U << 8) | (n / 10) | (n % 10) << 4);
  }
  return codes;
}();

}  // namespace

void hash(BoardView board, PackedKey& key) {
  // The codes are gathered in a 64-bit word, the first in the low bits, and written out four
  // bytes at a time.
  constexpr std::size_t most_digits = 10;  // of an unsigned 32-bit number
  char* out = key.prepare(board.cells().size() * most_digits);
  std::uint64_t codes = 0;
  unsigned bits = 0;
  std::size_t length = 0;
  auto put = [&](std::uint64_t value, unsigned count) {
    codes |= value << bits;
    bits += 4 * count;
    length += count;
    if (bits >= 32) {
      const auto word = static_cast<std::uint32_t>(codes);
      std::memcpy(out, &word, sizeof word);  // in the order of the codes on little-endian x86-64
      out += sizeof word;
      codes >>= 32;
      bits -= 32;
    }
  };
  for (const Cell cell : board.cells()) {
    const std::uint32_t n = cell.number();
    if (n < small_codes.size()) {
      const std::uint16_t entry = small_codes[n];
      put(entry & 0xFFU, entry >> 8U);
    } else {
      std::array<char, most_digits> digits{};
      const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
      for (const char* d = digits.data(); d != end; ++d) {
        put(static_cast<std::uint64_t>(*d - '0'), 1);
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
