#include "slidon/move.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <new>

#include "formatting/forms.h"

namespace slidon {

void debug(std::string& out, Direction direction) {
  static constexpr std::array<const char*, 5> names = {"Up", "Down", "Left", "Right", "Init"};
  formatting::variant(out, names[static_cast<std::size_t>(direction)]);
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

Position neighbour(Position from, Direction direction) {
  switch (direction) {
    case Direction::Up:
      return {from.row - 1, from.column};
    case Direction::Down:
      return {from.row + 1, from.column};
    case Direction::Left:
      return {from.row, from.column - 1};
    case Direction::Right:
      return {from.row, from.column + 1};
    case Direction::Init:
      break;
  }
  return from;
}

// The block holds, in order, `rows_` row ends, `cells_` cells and `depth` directions. The
// row ends and the cells both take four bytes, so every part starts suitably aligned.
static_assert(sizeof(Cell) == sizeof(std::uint32_t) && alignof(Cell) == alignof(std::uint32_t));

Move::Move(const Step& step, std::uint32_t rows, std::uint32_t cells)
    : Step(step), rows_(rows), cells_(cells) {
  block_ = std::make_unique_for_overwrite<std::byte[]>(block_size());
}

std::size_t Move::block_size() const {
  return std::size_t{rows_} * sizeof(std::uint32_t) + std::size_t{cells_} * sizeof(Cell) + depth;
}

std::span<const std::uint32_t> Move::row_ends() const {
  return {const_cast<Move*>(this)->row_ends_data(), rows_};
}
std::span<const Cell> Move::cells() const {
  return {const_cast<Move*>(this)->cells_data(), cells_};
}
std::span<const Direction> Move::path() const {
  return {const_cast<Move*>(this)->path_data(), depth};
}

std::uint32_t* Move::row_ends_data() {
  return std::launder(reinterpret_cast<std::uint32_t*>(block_.get()));
}
Cell* Move::cells_data() {
  return std::launder(
      reinterpret_cast<Cell*>(block_.get() + std::size_t{rows_} * sizeof(std::uint32_t)));
}
Direction* Move::path_data() {
  return std::launder(reinterpret_cast<Direction*>(block_.get() + block_size() - depth));
}

Move Move::root(BoardView start) {
  Step step;
  step.estimate = heuristic(start);
  Move root(step, static_cast<std::uint32_t>(start.row_count()),
            static_cast<std::uint32_t>(start.cells().size()));
  std::ranges::copy(start.row_ends(), root.row_ends_data());
  std::ranges::copy(start.cells(), root.cells_data());
  return root;
}

Move Move::child(const Step& step, std::span<const Cell> cells) const {
  assert(step.depth == depth + 1 && cells.size() == cells_);
  Move child(step, rows_, cells_);
  std::ranges::copy(row_ends(), child.row_ends_data());
  std::ranges::copy(cells, child.cells_data());
  Direction* path = std::ranges::copy(this->path(), child.path_data()).out;
  *path = step.direction;
  return child;
}

Move::Move(const Move& other) : Step(other), rows_(other.rows_), cells_(other.cells_) {
  if (other.block_) {
    block_ = std::make_unique_for_overwrite<std::byte[]>(block_size());
    std::memcpy(block_.get(), other.block_.get(), block_size());
  }
}

Move& Move::operator=(const Move& other) {
  if (this != &other) {
    *this = Move(other);
  }
  return *this;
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

}  // namespace slidon
