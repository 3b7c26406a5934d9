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

// The block holds, in order, the header, the row ends, the cells and the directions. The
// header, the row ends and the cells all keep four-byte alignment, so every part starts
// suitably aligned.
// NOLINTNEXTLINE(misc-redundant-expression): both sides are constants by design
static_assert(alignof(Cell) == alignof(std::uint32_t) && alignof(Step) <= alignof(std::uint32_t));

std::size_t Move::block_size(const Header& header) {
  return sizeof(Header) + std::size_t{header.rows} * sizeof(std::uint32_t) +
         std::size_t{header.cells} * sizeof(Cell) + header.step.depth;
}

Move Move::allocate(const Step& step, std::size_t rows, std::size_t cells) {
  const Header header{step, static_cast<std::uint32_t>(rows), static_cast<std::uint32_t>(cells)};
  Move node;
  node.block_ = std::make_unique_for_overwrite<std::byte[]>(block_size(header));
  new (node.block_.get()) Header(header);
  return node;
}

Move::Move(const Step& step, BoardView board, std::span<const Direction> path)
    : Move(allocate(step, board.row_count(), board.cells().size())) {
  assert(path.size() == step.depth);
  std::ranges::copy(board.row_ends(), row_ends());
  std::ranges::copy(board.cells(), cells());
  std::ranges::copy(path, directions());
}

Move Move::root(BoardView start) {
  Step step;
  step.estimate = heuristic(start);
  return {step, start, {}};
}

Move Move::child(const Step& step, std::span<const Cell> cells) const {
  assert(step.depth == this->step().depth + 1 && cells.size() == header().cells);
  Move child = allocate(step, header().rows, header().cells);
  std::ranges::copy(board().row_ends(), child.row_ends());
  std::ranges::copy(cells, child.cells());
  *std::ranges::copy(path(), child.directions()).out = step.direction;
  return child;
}

Move::Move(const Move& other)
    : block_(std::make_unique_for_overwrite<std::byte[]>(block_size(other.header()))) {
  std::memcpy(block_.get(), other.block_.get(), block_size(other.header()));
}

Move& Move::operator=(const Move& other) {
  if (this != &other) {
    *this = Move(other);
  }
  return *this;
}

BoardView Move::board() const {
  return {{row_ends(), header().rows}, {cells(), header().cells}};
}

std::span<const Direction> Move::path() const {
  return {directions(), step().depth};
}

std::uint32_t* Move::row_ends() const {
  return std::launder(reinterpret_cast<std::uint32_t*>(block_.get() + sizeof(Header)));
}

Cell* Move::cells() const {
  return std::launder(reinterpret_cast<Cell*>(block_.get() + sizeof(Header) +
                                              std::size_t{header().rows} * sizeof(std::uint32_t)));
}

Direction* Move::directions() const {
  return std::launder(
      reinterpret_cast<Direction*>(block_.get() + block_size(header()) - step().depth));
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
