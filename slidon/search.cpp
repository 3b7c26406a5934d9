#include "slidon/search.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "formatting/forms.h"
#include "platform/console.h"
#include "slidon/key_set.h"
#include "slidon/open_list.h"

namespace slidon {
namespace {

// The moves of the hole, always tried in this order.
constexpr std::array<Direction, 4> moves = {Direction::Up, Direction::Left, Direction::Down,
                                            Direction::Right};

// Whether `at` lies on the board: within the row count, within the first row's length, and
// within its own row, which may be shorter on a ragged board.
bool on_board(BoardView board, Position at) {
  if (at.row < 0 || at.column < 0) {
    return false;
  }
  const auto r = static_cast<std::size_t>(at.row);
  const auto c = static_cast<std::size_t>(at.column);
  return r < board.row_count() && c < board.row(0).size() && c < board.row(r).size();
}

// The index of the cell at `at`, which lies on the board, among all its cells.
std::size_t index_of(BoardView board, Position at) {
  return board.index(static_cast<std::size_t>(at.row), static_cast<std::size_t>(at.column));
}

// The report of the goal node, whose moves are replayed from `start` to find the tiles moved.
Solution solution_of(const Board& start, const Move& goal, std::size_t visited) {
  Solution solution;
  solution.visited = visited;
  solution.directions.assign(goal.path().begin(), goal.path().end());
  Board board = start;
  for (const Direction direction : solution.directions) {
    solution.moved.push_back(play(board, direction));
  }
  solution.goal = std::move(board);
  return solution;
}

// A list in its debug form, " ", its length, and a line end.
template <class List>
std::string list_line(const List& list) {
  std::string line;
  formatting::debug(line, list);
  line += ' ';
  formatting::plain(line, std::uint64_t{list.size()});
  line += '\n';
  return line;
}

}  // namespace

std::optional<Solution> search(const Board& start) {
  // A* with a visited set of board keys. Take the best-scoring node (depth + estimate); if its
  // estimate is 0 it is the goal, tested before the visited set so the goal is never counted.
  // A board already expanded is skipped; otherwise its key is recorded and the hole's
  // neighbours, tried up, left, down, right, make the children. Nothing bounds the search
  // but the goal and an empty open list.
  OpenList open;
  KeySet visited;
  open.push(Move::root(start));

  std::string key;
  std::vector<Cell> cells;  // the board of the child being made
  while (const std::optional<Move> popped = open.pop()) {
    const Step& node = popped->step();
    if (node.estimate == 0) {
      return solution_of(start, *popped, visited.size());
    }
    const BoardView board = popped->board();
    hash(board, key);
    if (!visited.insert(key)) {
      continue;
    }

    // The children, in move order: one per move of the hole that stays on the board and does
    // not undo the move that made this node. A child whose board was already expanded is
    // dropped; the others are pushed. Their keys enter the visited set only when they are
    // expanded, so one board can wait in the open list several times. Pushing changes neither
    // this node nor the visited set, so making all children before pushing any would give
    // the same open list.
    const Position hole = find_hole(board);
    for (const Direction direction : moves) {
      const Position tile = neighbour(hole, direction);
      if (hole.row < 0 || !on_board(board, tile)) {
        continue;
      }
      const std::size_t hi = index_of(board, hole);
      const std::size_t ti = index_of(board, tile);
      const Cell h = board.cells()[hi];
      const Cell t = board.cells()[ti];
      if ((h == node.blank_cell && t == node.moved_cell) ||
          (t == node.blank_cell && h == node.moved_cell)) {
        continue;
      }
      cells.assign(board.cells().begin(), board.cells().end());
      std::swap(cells[hi], cells[ti]);
      hash({board.row_ends(), cells}, key);
      if (visited.contains(key)) {
        continue;
      }
      // The estimate changes only by the shares of the two cells exchanged.
      auto share = [&](Cell cell, Position at) {
        return distance_to_goal(board, cell, static_cast<std::size_t>(at.row),
                                static_cast<std::size_t>(at.column));
      };
      const std::uint32_t estimate =
          node.estimate - share(h, hole) - share(t, tile) + share(t, hole) + share(h, tile);
      open.push(popped->child({h, t, direction, node.depth + 1, estimate}, cells));
    }
  }
  return std::nullopt;
}

void report(const std::optional<Solution>& solution) {
  if (!solution) {
    platform::print("Heap empty\n");
    return;
  }
  std::string line;
  formatting::plain(line, std::uint64_t{solution->visited});
  line += '\n';
  platform::print(line);
  platform::print(list_line(solution->moved));
  platform::print(list_line(solution->directions));
  draw(solution->goal);
}

}  // namespace slidon
