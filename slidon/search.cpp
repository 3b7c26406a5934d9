#include "slidon/search.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "formatting/forms.h"
#include "platform/console.h"
#include "slidon/key_set.h"
#include "slidon/move.h"
#include "slidon/narrow_move.h"
#include "slidon/node_board.h"
#include "slidon/open_list.h"
#include "slidon/progress.h"
#include "slidon/shares.h"
#include "slidon/short_key_set.h"
#include "slidon/visited_set.h"
#include "slidon/workbench.h"

namespace slidon {
namespace {

// The moves of the hole, always tried in this order.
constexpr std::array<Direction, 4> moves = {Direction::Up, Direction::Left, Direction::Down,
                                            Direction::Right};

// The report of the goal node, whose moves are replayed from `start` to find the tiles moved.
template <class Node>
Solution solution_of(const Board& start, const Node& goal) {
  Solution solution;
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

// The A* search from one start board, with a visited set that starts empty.
//
// Take the best-scoring node (depth + estimate); if its estimate is 0 it is the goal, tested
// before the visited set so the goal is never counted. Otherwise its board is rebuilt from the
// start board by its moves. A board already expanded is skipped; otherwise its key is recorded
// and the hole's neighbours, tried up, left, down, right, make the children. Nothing bounds the
// search but the goal and an empty open list.
//
// Each node's work is five steps. The children's keys are made first, so that the visited
// set's memory is fetched for all of them at once; while those lookups are on their way, the
// node most likely popped next is rebuilt too, and its own lookup started: it then has a whole
// node's time to arrive. When that node is popped, its board, key and hash are taken as they
// are.
//
// The nodes are `Move`s, or the narrower `NarrowMove`s where `search` has shown that every
// score fits them; the loop is the same for both.
template <VisitedSet Visited, class Node>
class Search {
 public:
  // The search from `start`, whose key has `key_length` characters, with `visited`, empty.
  Search(const Board& start, std::size_t key_length, Visited& visited)
      : start_(start),
        visited_(visited),
        shares_(start),
        first_(start, key_length),
        second_(start, key_length) {}

  // The nodes taken, and those of them foreseen, so far.
  std::size_t taken() const { return taken_; }
  std::size_t foreseen() const { return foreseen_; }

  std::optional<Solution> run() {
    open_.push(Node::root(heuristic(start_)));
    while (const std::optional<Node> popped = open_.pop()) {
      const Node& node = *popped;
      if (node.estimate() == 0) {
        return solution_of(start_, node);
      }
      take(node);
      make_children(node);
      // Step 3: the board is recorded as expanded, unless it was before: then it is skipped,
      // and its children are not pushed.
      const bool expanded = visited_.insert(current_->key(), current_->hash());
      foresee(node, expanded);
      if (expanded) {
        show_progress();
        push_children(node);
      }
    }
    return std::nullopt;
  }

 private:
  // A child of the node being expanded: its key, the hash by which the key is looked up,
  // the move that makes it and its board's estimate.
  struct Child {
    PackedKey key;
    std::uint64_t hash = 0;
    Direction direction = Direction::Init;
    std::uint32_t estimate = 0;
  };

  // Step 1: the board of `node`, the one foreseen if it was, or else rebuilt now.
  void take(const Node& node) {
    ++taken_;
    if (ahead_node_ && *ahead_node_ == node) {
      std::swap(current_, ahead_);
      ++foreseen_;
    } else {
      current_->rebuild(node, visited_);
    }
    ahead_node_.reset();
  }

  // Step 2: the children, in move order, with their keys, their lookups started and their
  // estimates. One is made for each move of the hole that stays on the board and does not
  // slide back the tile that the last move slid. The hole is the first one on the board and
  // the cell the last move left is a hole too, so comparing the tile is the whole test; at
  // the root, whose moved cell is the hole, it skips a second hole beside the first.
  void make_children(const Node& node) {
    child_count_ = 0;
    const Workbench& bench = current_->bench();
    if (bench.hole().row < 0) {
      return;
    }
    const Place hole = bench.hole_place();
    const std::uint32_t estimate = node.estimate();
    for (const Direction direction : moves) {
      const std::optional<Place> tile = bench.beside_hole(direction);
      if (!tile) {
        continue;
      }
      const Cell cell = bench.view().cells()[tile->index];
      if (cell == bench.moved_cell()) {
        continue;
      }
      Child& child = children_[child_count_++];
      current_->exchanged_key(hole.index, tile->index, child.key);
      child.hash = visited_.prefetch(child.key);
      child.direction = direction;
      child.estimate = exchanged_estimate(estimate, hole, *tile, cell);
    }
  }

  // The estimate of the board whose estimate is `estimate` once its first hole, at `hole`,
  // and `cell`, at `tile`, are exchanged: only the two cells' shares change.
  std::uint32_t exchanged_estimate(std::uint32_t estimate, Place hole, Place tile,
                                   Cell cell) const {
    const Cell first_hole = Cell::hole();
    return estimate - shares_.of(first_hole, hole) - shares_.of(cell, tile) +
           shares_.of(cell, hole) + shares_.of(first_hole, tile);
  }

  // Step 4: the node popped next, foreseen and rebuilt while this node's lookups arrive,
  // unless it is the goal, which needs no board. It is the open list's first, unless a child
  // pushed now scores lower; then it is the first child of the lowest score, whose board is
  // this one with one move more and whose key and hash are known. Only the children of a node
  // expanded now are pushed. A wrong guess costs one rebuild.
  void foresee(const Node& node, bool expanded) {
    std::optional<Node> next = open_.top();
    if (const Child* child = expanded ? first_below(node, next) : nullptr) {
      if (child->estimate != 0) {
        ahead_node_ = node.child(child->direction, child->estimate);
        ahead_->follow(*current_, child->direction, child->key, child->hash);
      }
    } else if (next && next->estimate() != 0) {
      ahead_node_ = std::move(next);
      ahead_->rebuild(*ahead_node_, visited_);
    }
  }

  // The first of the children of lowest estimate, if it scores below `next`, the open list's
  // first: then it is popped next, since the open list pops a smaller score first. A child
  // that only ties `next` is not foreseen: among equal scores the open list pops neither the
  // newest nor the oldest (four of one score pushed as A, B, C, D pop as A, C, B, D), and a
  // child pushed stays below a node of its score. Children already expanded are not pushed,
  // but are rarely the best, so they are not looked up here.
  const Child* first_below(const Node& node, const std::optional<Node>& next) const {
    const Child* best = nullptr;
    const std::uint32_t child_depth = node.depth() + 1;
    for (std::size_t c = 0; c < child_count_; ++c) {
      const std::uint32_t score = child_depth + children_[c].estimate;
      if ((!next || score < next->score()) &&
          (best == nullptr || children_[c].estimate < best->estimate)) {
        best = &children_[c];
      }
    }
    return best;
  }

  // The status line, on a terminal, once every so many boards expanded.
  void show_progress() const {
    if (progress_due(visited_.size())) [[unlikely]] {
      platform::status(progress({.expanded = visited_.size(), .waiting = open_.size()}));
    }
  }

  // Step 5: the children whose boards were not expanded before are pushed. Their keys enter
  // the visited set only when they are expanded, so one board can wait in the open list
  // several times.
  void push_children(const Node& node) {
    for (std::size_t c = 0; c < child_count_; ++c) {
      const Child& child = children_[c];
      if (!visited_.contains(child.key, child.hash)) {
        open_.push(node.child(child.direction, child.estimate));
      }
    }
  }

  const Board& start_;
  Visited& visited_;
  const Shares shares_;
  OpenList<Node> open_;
  NodeBoard first_;
  NodeBoard second_;
  NodeBoard* current_ = &first_;  // the board of the node being expanded
  NodeBoard* ahead_ = &second_;   // the board of `ahead_node_`
  std::optional<Node> ahead_node_;
  std::array<Child, moves.size()> children_;
  std::size_t child_count_ = 0;
  std::size_t taken_ = 0;
  std::size_t foreseen_ = 0;
};

static_assert(VisitedSet<ShortKeySet> && VisitedSet<KeySet>);

// The outcome of the search from `start`, whose key has `key_length` characters, with the
// empty set `visited`, which holds the boards expanded when it returns, and nodes of type
// `Node`.
template <class Node, VisitedSet Visited>
Outcome outcome_of(const Board& start, std::size_t key_length, Visited& visited) {
  Search<Visited, Node> search(start, key_length, visited);
  std::optional<Solution> solution = search.run();
  const NodeLayout layout =
      std::is_same_v<Node, NarrowMove> ? NodeLayout::Narrow : NodeLayout::Wide;
  return {visited.size(), std::move(solution), search.taken(), search.foreseen(), layout};
}

}  // namespace

Outcome search(const Board& start) {
  // Every board of the search is an arrangement of the start board's cells, so every key has
  // the length of the start board's. Keys of up to 24 characters, those of every board up to
  // 4 by 4, go to the set whose slots hold a key's bytes and nothing else.
  //
  // The nodes of those searches are the narrow ones, 20 bytes, when no board of the search can
  // have an estimate large enough to make a score that the narrow node keeps in a block at a
  // depth it keeps inline: then its blocks are for the deep nodes alone, as the wide node's
  // are. Both rank every node exactly; the bound only keeps the narrow node's blocks rare.
  PackedKey key;
  pack_key(start, key);
  if (key.length() <= ShortKeySet::most_characters) {
    ShortKeySet visited(key.length());
    if (NarrowMove::fits(Shares(start).most_estimate())) {
      return outcome_of<NarrowMove>(start, key.length(), visited);
    }
    return outcome_of<Move>(start, key.length(), visited);
  }
  KeySet visited;
  return outcome_of<Move>(start, key.length(), visited);
}

void report(const Outcome& outcome) {
  const std::optional<Solution>& solution = outcome.solution;
  if (!solution) {
    platform::print("Heap empty\n");
    return;
  }
  std::string line;
  formatting::plain(line, std::uint64_t{outcome.visited});
  line += '\n';
  platform::print(line);
  platform::print(list_line(solution->moved));
  platform::print(list_line(solution->directions));
  draw(solution->goal);
}

}  // namespace slidon
