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
  open.push(Move::root(heuristic(start)));

  // A node's board rebuilt, with its key, where each cell's characters start in the key, and
  // the hash by which the key is looked up.
  struct Rebuilt {
    explicit Rebuilt(const Board& start) : bench(start) {}
    Workbench bench;
    PackedKey key;
    std::vector<std::size_t> starts;
    std::uint64_t hash = 0;
  };
  // A short key is packed once a node, with where each cell's characters start in it; each
  // child's is then that key with two cells' characters exchanged. A longer key is packed
  // anew for every board.
  PackedKey start_key;
  hash(start, start_key);
  const bool by_exchange = start_key.length() <= PackedKey::most_exchanged;
  Rebuilt first(start);
  Rebuilt second(start);
  for (Rebuilt* rebuilt : {&first, &second}) {
    rebuilt->starts.resize(by_exchange ? BoardView(start).cells().size() : 0);
  }
  // Rebuilds `node` into `into`, and starts fetching its key's place in the visited set.
  auto rebuild = [&](const Move& node, Rebuilt& into) {
    const BoardView board = into.bench.rebuild(node);
    if (by_exchange) {
      hash(board, into.key, into.starts);
    } else {
      hash(board, into.key);
    }
    into.hash = visited.prefetch(into.key);
  };

  // One node's children's keys, each with the hash by which it is looked up.
  struct Candidate {
    PackedKey key;
    std::uint64_t hash = 0;
    Direction direction = Direction::Init;
    std::uint32_t estimate = 0;
  };
  std::array<Candidate, moves.size()> candidates;
  // While a node's children's lookups are on their way, the node most likely popped next is
  // rebuilt too, and its own lookup started: it then has a whole node's time to arrive. When
  // that node is popped, its board, key and hash are taken as they are.
  Rebuilt* current = &first;
  Rebuilt* ahead = &second;
  std::optional<Move> ahead_node;  // the node whose board `ahead` holds
  while (const std::optional<Move> popped = open.pop()) {
    const Move& node = *popped;
    const std::uint32_t estimate = node.estimate();
    if (estimate == 0) {
      return solution_of(start, node, visited.size());
    }
    if (ahead_node && *ahead_node == node) {
      std::swap(current, ahead);
    } else {
      rebuild(node, *current);
    }
    ahead_node.reset();
    Workbench& bench = current->bench;
    const BoardView board = bench.view();
    const PackedKey& key = current->key;
    const std::vector<std::size_t>& starts = current->starts;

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
      // The estimate changes only by the shares of the two cells exchanged.
      auto share = [&](Cell cell, Position at) {
        return distance_to_goal(board, cell, static_cast<std::size_t>(at.row),
                                static_cast<std::size_t>(at.column));
      };
      const Cell h = Cell::hole();  // the first hole, which the move exchanges with the tile
      candidate.estimate =
          estimate - share(h, hole) - share(t, tile) + share(t, hole) + share(h, tile);
    }

    // A board already expanded is skipped. A child whose board was already expanded is
    // dropped; the others are pushed. Their keys enter the visited set only when they are
    // expanded, so one board can wait in the open list several times.
    const bool expanded = visited.insert(key, current->hash);

    // The node popped next is the open list's first unless a child pushed now scores lower:
    // then it is the first child of the lowest score, if its board was not expanded before.
    // That node is rebuilt now, unless it is the goal, which needs no board.
    std::optional<Move> next = open.top();
    const Candidate* best = nullptr;
    const std::uint32_t child_depth = node.depth() + 1;
    for (std::size_t c = 0; expanded && c < count; ++c) {
      const std::uint32_t score = child_depth + candidates[c].estimate;
      if ((!next || score < next->score()) &&
          (best == nullptr || candidates[c].estimate < best->estimate)) {
        best = &candidates[c];
      }
    }
    if (best != nullptr) {
      // The child's board is this one with one move more, and its key and hash are known.
      if (best->estimate != 0) {
        ahead_node = node.child(best->direction, best->estimate);
        ahead->bench.follow(bench, best->direction);
        ahead->key = best->key;
        ahead->hash = best->hash;
        if (by_exchange) {
          key_starts(ahead->bench.view(), ahead->starts);
        }
      }
    } else if (next && next->estimate() != 0) {
      ahead_node = std::move(next);
      rebuild(*ahead_node, *ahead);
    }

    if (!expanded) {
      continue;
    }
    if (progress_due(visited.size())) [[unlikely]] {
      platform::status(progress({.expanded = visited.size(), .waiting = open.size()}));
    }
    for (std::size_t c = 0; c < count; ++c) {
      const Candidate& candidate = candidates[c];
      if (visited.contains(candidate.key, candidate.hash)) {
        continue;
      }
      open.push(node.child(candidate.direction, candidate.estimate));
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
