#include "slidon/workbench.h"

#include <algorithm>
#include <array>
#include <utility>

namespace slidon {
namespace {

// The position of the cell whose index among all the board's cells is `index`.
Position position_of(BoardView board, std::size_t index) {
  const std::span<const std::uint32_t> ends = board.row_ends();
  const auto row = static_cast<std::size_t>(std::ranges::upper_bound(ends, index) - ends.begin());
  return {static_cast<std::ptrdiff_t>(row),
          static_cast<std::ptrdiff_t>(index - board.index(row, 0))};
}

}  // namespace

Workbench::Workbench(const Board& start)
    : start_(start),
      cells_(start_.cells().begin(), start_.cells().end()),
      start_hole_(find_hole(start)) {
  const auto holes = std::ranges::count_if(start_.cells(), [](Cell c) { return c.empty(); });
  several_holes_ = holes > 1;
  const std::size_t columns = start_.row_count() == 0 ? 0 : start_.row(0).size();
  bool rectangular = columns > 0;
  for (std::size_t i = 0; i < start_.row_count(); ++i) {
    rectangular = rectangular && start_.row(i).size() == columns;
  }
  columns_ = rectangular ? columns : 0;
  rows_ = start_.row_count();
}

template <class Node>
BoardView Workbench::rebuild(const Node& node) {
  // `std::copy` of a contiguous range of trivially copyable cells is one block copy;
  // `std::ranges::copy` compiled to a loop of one cell at a time with GCC 12.
  std::copy(start_.cells().begin(), start_.cells().end(), cells_.begin());
  moved_cell_ = Cell::hole();
  hole_ = start_hole_;
  if (start_hole_.row < 0) {
    return view();  // no hole, so no moves
  }
  if (columns_ > 0) {
    replay_on_grid(node);
  } else {
    replay_ragged(node);
  }
  return view();
}

// The first hole is followed by its index. A move takes it to the tile's place, which comes
// first when it lies before the old place (no hole lay before that) or when there is no other
// hole. Moving forward past another hole, or onto one, the first hole is the first one from the
// old place on: only then are cells scanned, and no further than the tile's place, which holds
// a hole now. The moved tile is the cell at the hole's place before the last move, read once
// the moves are played.

template <class Node>
void Workbench::replay_on_grid(const Node& node) {
  // On a rectangular board a move changes the hole's index by a fixed step: those of Up, Down,
  // Left and Right, as unsigned numbers that wrap, indexed by the direction.
  static_assert(static_cast<int>(Direction::Up) == 0 && static_cast<int>(Direction::Down) == 1 &&
                    static_cast<int>(Direction::Left) == 2 &&
                    static_cast<int>(Direction::Right) == 3,
                "the steps follow the directions' order");
  const std::array<std::size_t, 4> steps = {0 - columns_, columns_, 0 - std::size_t{1}, 1};
  std::size_t at = index_of(view(), start_hole_);
  std::size_t from = at;
  if (several_holes_) {
    node.for_each_move([&](Direction direction) {
      from = at;
      at = exchange_hole(at, at + steps[static_cast<std::size_t>(direction)]);
    });
  } else {
    // The common board, and the hot loop of the search: nothing to decide.
    node.for_each_move([&](Direction direction) {
      const std::size_t to = at + steps[static_cast<std::size_t>(direction)];
      std::swap(cells_[at], cells_[to]);
      from = at;
      at = to;
    });
  }
  hole_ = {static_cast<std::ptrdiff_t>(at / columns_), static_cast<std::ptrdiff_t>(at % columns_)};
  moved_cell_ = cells_[from];
}

template <class Node>
void Workbench::replay_ragged(const Node& node) {
  const BoardView board = view();
  std::size_t at = index_of(board, start_hole_);
  std::size_t from = at;
  node.for_each_move([&](Direction direction) {
    const Position tile = neighbour(hole_, direction);
    const std::size_t to = index_of(board, tile);
    from = at;
    at = exchange_hole(at, to);
    hole_ = at == to ? tile : position_of(board, at);
  });
  moved_cell_ = cells_[from];
}

std::size_t Workbench::exchange_hole(std::size_t at, std::size_t to) {
  std::swap(cells_[at], cells_[to]);
  if (to < at || !several_holes_) {
    return to;
  }
  while (!cells_[at].empty()) {
    ++at;
  }
  return at;
}

void Workbench::exchanged_key(std::size_t a, std::size_t b, PackedKey& key) {
  std::swap(cells_[a], cells_[b]);
  pack_key(view(), key);
  std::swap(cells_[a], cells_[b]);
}

void Workbench::follow(const Workbench& parent, Direction direction) {
  std::copy(parent.cells_.begin(), parent.cells_.end(), cells_.begin());
  const BoardView board = view();
  const Position tile = neighbour(parent.hole_, direction);
  const std::size_t from = index_of(board, parent.hole_);
  const std::size_t to = index_of(board, tile);
  const std::size_t at = exchange_hole(from, to);
  moved_cell_ = cells_[from];
  hole_ = at == to ? tile : position_of(board, at);
}

template BoardView Workbench::rebuild(const Move& node);
template BoardView Workbench::rebuild(const NarrowMove& node);

}  // namespace slidon
