#include "slidon/search.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>
#include <utility>

#include "formatting/console.h"
#include "formatting/forms.h"
#include "slidon/open_list.h"

namespace slidon {
namespace {

// The moves of the hole, always tried in this order.
struct Offset {
  std::ptrdiff_t rows;
  std::ptrdiff_t columns;
  Direction direction;
};
constexpr std::array<Offset, 4> moves = {{
    {-1, 0, Direction::Up},
    {0, -1, Direction::Left},
    {+1, 0, Direction::Down},
    {0, +1, Direction::Right},
}};

struct Position {
  std::ptrdiff_t row = -1;
  std::ptrdiff_t column = -1;
};

// The first hole in row-major order, or (-1, -1) when there is none.
Position find_hole(const Board& board) {
  for (std::size_t i = 0; i < board.row_count(); ++i) {
    const std::span<const std::uint32_t> row = board.row(i);
    for (std::size_t j = 0; j < row.size(); ++j) {
      if (row[j] == 0) {
        return {static_cast<std::ptrdiff_t>(i), static_cast<std::ptrdiff_t>(j)};
      }
    }
  }
  return {};
}

// Whether (row, column) lies on the board: within the row count, within the first row's
// length, and within its own row, which may be shorter on a ragged board.
bool on_board(const Board& board, std::ptrdiff_t row, std::ptrdiff_t column) {
  if (row < 0 || column < 0) {
    return false;
  }
  const auto r = static_cast<std::size_t>(row);
  const auto c = static_cast<std::size_t>(column);
  return r < board.row_count() && c < board.row_length(0) && c < board.row_length(r);
}

Solution solution_of(const Move& goal, std::size_t visited) {
  Solution solution;
  solution.visited = visited;
  // From the goal back to the root, whose entries are then dropped, and turned around.
  solution.moved.push_back(goal.moved_cell);
  solution.directions.push_back(goal.direction);
  for (std::size_t k = goal.parent.size(); k-- > 0;) {
    solution.moved.push_back(goal.parent.step(k).moved_cell);
    solution.directions.push_back(goal.parent.step(k).direction);
  }
  solution.moved.pop_back();
  solution.directions.pop_back();
  std::reverse(solution.moved.begin(), solution.moved.end());
  std::reverse(solution.directions.begin(), solution.directions.end());
  solution.goal = goal.board;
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
  std::unordered_set<std::string> visited;
  open.push(Move::root(start));

  std::string key;
  struct Candidate {
    Step step;
    Board board;
  };
  std::vector<Candidate> candidates;
  while (std::optional<Move> node = open.pop()) {
    if (node->estimate == 0) {
      return solution_of(*node, visited.size());
    }
    hash(node->board, key);
    if (!visited.insert(key).second) {
      continue;
    }

    // The children: one per move of the hole that stays on the board and does not undo the
    // move that made this node.
    candidates.clear();
    const Position hole = find_hole(node->board);
    for (const Offset& move : moves) {
      const std::ptrdiff_t row = hole.row + move.rows;
      const std::ptrdiff_t column = hole.column + move.columns;
      if (hole.row < 0 || !on_board(node->board, row, column)) {
        continue;
      }
      const auto hr = static_cast<std::size_t>(hole.row);
      const auto hc = static_cast<std::size_t>(hole.column);
      const auto tr = static_cast<std::size_t>(row);
      const auto tc = static_cast<std::size_t>(column);
      const Cell h = node->board.at(hr, hc);
      const Cell t = node->board.at(tr, tc);
      if ((h == node->blank_cell && t == node->moved_cell) ||
          (t == node->blank_cell && h == node->moved_cell)) {
        continue;
      }
      Candidate child{{h, t, move.direction, node->depth + 1, 0}, node->board};
      child.board.exchange(hr, hc, tr, tc);
      child.step.estimate = heuristic(child.board);
      candidates.push_back(std::move(child));
    }

    // Children whose board was already expanded are dropped. The others are pushed; their
    // keys enter the visited set only when they are expanded, so one board can wait in the
    // open list several times. A child gets its copy of the ancestry only when it is kept.
    for (Candidate& candidate : candidates) {
      hash(candidate.board, key);
      if (visited.contains(key)) {
        continue;
      }
      Move child;
      static_cast<Step&>(child) = candidate.step;
      child.board = std::move(candidate.board);
      child.parent = Ancestry::of_child(*node);
      open.push(std::move(child));
    }
  }
  return std::nullopt;
}

void report(const std::optional<Solution>& solution) {
  if (!solution) {
    console::print("Heap empty\n");
    return;
  }
  std::string line;
  formatting::plain(line, std::uint64_t{solution->visited});
  line += '\n';
  console::print(line);
  console::print(list_line(solution->moved));
  console::print(list_line(solution->directions));
  draw(solution->goal);
}

}  // namespace slidon
