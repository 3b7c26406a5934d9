#include "slidon/search.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "formatting/forms.h"
#include "platform/console.h"
#include "slidon/key_set.h"
#include "slidon/open_list.h"
#include "slidon/progress.h"
#include "slidon/short_key_set.h"
#include "slidon/workbench.h"

namespace slidon {
namespace {

// The moves of the hole, always tried in this order.
constexpr std::array<Direction, 4> moves = {Direction::Up, Direction::Left, Direction::Down,
                                            Direction::Right};

// The report of the goal node, whose moves are replayed from `start` to find the tiles moved.
Solution solution_of(const Board& start, const Move& goal, std::size_t visited) {
  Solution solution;
  solution.visited = visited;
  solution.directions = goal.path();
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

// The search from `start`, with the visited set `visited`, which is empty.
template <class Visited>
std::optional<Solution> search_in(const Board& start, Visited& visited) {
  // A* with a visited set of board keys. Take the best-scoring node (depth + estimate); if its
  // estimate is 0 it is the goal, tested before the visited set so the goal is never counted.
  // Otherwise its board is rebuilt from the start board by its moves. A board already
  // expanded is skipped; otherwise its key is recorded and the hole's neighbours, tried up,
  // left, down, right, make the children. Nothing bounds the search but the goal and an
  // empty open list.
  OpenList open;
  Workbench bench(start);
  open.push(Move::root(heuristic(start)));

  // One node's key and its children's, each with the hash by which it is looked up.
  PackedKey key;
  struct Candidate {
    PackedKey key;
    std::uint64_t hash = 0;
    Direction direction = Direction::Init;
    Position tile;
    Cell moved;
  };
  std::array<Candidate, moves.size()> candidates;
  // A short key is packed once a node, with where each cell's characters start in it; each
  // child's is then that key with two cells' characters exchanged. A longer key is packed
  // anew for every board.
  hash(start, key);
  const bool by_exchange = key.length() <= PackedKey::most_exchanged;
  std::vector<std::size_t> starts(by_exchange ? BoardView(start).cells().size() : 0);
  while (const std::optional<Move> popped = open.pop()) {
    const Move& node = *popped;
    const std::uint32_t estimate = node.estimate();
    if (estimate == 0) {
      return solution_of(start, node, visited.size());
    }
    const BoardView board = bench.rebuild(node);
    if (by_exchange) {
      hash(board, key, starts);
    } else {
      hash(board, key);
    }
    const std::uint64_t key_hash = visited.prefetch(key);

    // The children, in move order: one per move of the hole that stays on the board and does
    // not slide back the tile that the last move slid. The hole is the first one on the board
    // and the cell the last move left is a hole too, so comparing the tile is the whole test;
    // at the root, whose moved cell is the hole, it skips a second hole beside the first.
    // Their keys are made before this node's key is looked up, so that the visited set's
    // memory is fetched for all of them at once.
    std::size_t count = 0;
    const Position hole = bench.hole();
    std::vector<Cell>& cells = bench.cells();
    const bool has_hole = hole.row >= 0;
    const std::size_t hi = has_hole ? index_of(board, hole) : 0;
    const Cell moved_cell = bench.moved_cell();
    for (const Direction direction : moves) {
      const Position tile = neighbour(hole, direction);
      if (!has_hole || !on_board(board, tile)) {
        continue;
      }
      const std::size_t ti = index_of(board, tile);
      const Cell t = cells[ti];
      if (t == moved_cell) {
        continue;
      }
      Candidate& candidate = candidates[count++];
      if (by_exchange) {
        const std::size_t hole_length = KeyWriter::characters(cells[hi].number());
        const std::size_t tile_length = KeyWriter::characters(t.number());
        if (ti < hi) {
          candidate.key.exchange(key, starts[ti], tile_length, starts[hi], hole_length);
        } else {
          candidate.key.exchange(key, starts[hi], hole_length, starts[ti], tile_length);
        }
      } else {
        std::swap(cells[hi], cells[ti]);
        hash(board, candidate.key);
        std::swap(cells[hi], cells[ti]);
      }
      candidate.hash = visited.prefetch(candidate.key);
      candidate.direction = direction;
      candidate.tile = tile;
      candidate.moved = t;
    }

    // A board already expanded is skipped. A child whose board was already expanded is
    // dropped; the others are pushed. Their keys enter the visited set only when they are
    // expanded, so one board can wait in the open list several times.
    if (!visited.insert(key, key_hash)) {
      continue;
    }
    if (progress_due(visited.size())) [[unlikely]] {
      platform::status(progress(visited.size(), open.size()));
    }
    for (std::size_t c = 0; c < count; ++c) {
      const Candidate& candidate = candidates[c];
      if (visited.contains(candidate.key, candidate.hash)) {
        continue;
      }
      // The estimate changes only by the shares of the two cells by_exchange.
      auto share = [&](Cell cell, Position at) {
        return distance_to_goal(board, cell, static_cast<std::size_t>(at.row),
                                static_cast<std::size_t>(at.column));
      };
      const Cell t = candidate.moved;
      const Cell h = Cell::hole();  // the first hole, which the move exchanges with the tile
      open.push(node.child(candidate.direction, estimate - share(h, hole) -
                                                    share(t, candidate.tile) + share(t, hole) +
                                                    share(h, candidate.tile)));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Solution> search(const Board& start) {
  // Every board of the search is an arrangement of the start board's cells, so every key has
  // the length of the start board's; keys of up to 24 characters, those of every board up to
  // 4 by 4, go to the set whose slots hold a key's bytes and nothing else.
  PackedKey key;
  hash(start, key);
  if (key.length() <= ShortKeySet::most_characters) {
    ShortKeySet visited(key.length());
    return search_in(start, visited);
  }
  KeySet visited;
  return search_in(start, visited);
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
