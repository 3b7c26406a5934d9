/*
 * Draws boards, estimates their distance to the goal, builds their keys and makes moves on them.
 * Drawing and estimating go row by row, since rows may differ in length, while the key functions
 * run over all cells in one pass. They visit the cells in the same order, so the starts that
 * `key_starts` computes alone match those recorded while packing.
 */
#include "slidon/board.h"

#include <algorithm>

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
  // `distance_to_goal` divides by the first row's length, so a zero is stopped here. When every
  // row is empty, no cell reaches the division and the sum stays 0.
  if (board.row(0).empty() && !board.cells().empty()) {
    platform::fatal("attempt to divide by zero");
  }
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < board.row_count(); ++i) {
    const std::span<const Cell> row = board.row(i);
    for (std::size_t j = 0; j < row.size(); ++j) {
      // On a 3 by 3 board, number 6 at row 0, column 0 has goal column 5 % 3 = 2 and goal row 5 /
      // 3 = 1, so it adds 3.
      sum += distance_to_goal(board, row[j], i, j);
    }
  }
  return sum;
}

void pack_key(BoardView board, PackedKey& key) {
  KeyWriter writer(key, board.cells().size());
  for (const Cell cell : board.cells()) {
    writer.put(cell.number());
  }
  writer.finish();
}

void pack_key(BoardView board, PackedKey& key, std::span<std::size_t> starts) {
  assert(starts.size() == board.cells().size());
  ShortKeyWriter writer;
  auto start = starts.begin();
  // The length is read before the cell is written, so it is the offset of the cell's first
  // character: cells 12, 3, 4 start at 0, 2, 3.
  for (const Cell cell : board.cells()) {
    *start++ = writer.length();
    writer.put(cell.number());
  }
  writer.finish(key);
}

void key_starts(BoardView board, std::span<std::size_t> starts) {
  assert(starts.size() == board.cells().size());
  std::size_t length = 0;
  auto start = starts.begin();
  for (const Cell cell : board.cells()) {
    *start++ = length;
    length += KeyWriter::characters(cell.number());
  }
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

Cell play(Board& board, Direction direction) {
  const Position hole = find_hole(board);
  // The board must have a hole: the casts below would turn (-1, -1) into huge indices.
  const Position tile = neighbour(hole, direction);
  const auto hr = static_cast<std::size_t>(hole.row);
  const auto hc = static_cast<std::size_t>(hole.column);
  const auto tr = static_cast<std::size_t>(tile.row);
  const auto tc = static_cast<std::size_t>(tile.column);
  // Read before the exchange, after which this place holds the hole.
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
