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
#include "slidon/distinct/tile_bench.h"
#include "slidon/distinct/tile_board.h"
#include "slidon/distinct/tile_code.h"
#include "slidon/distinct/tile_code_set.h"
#include "slidon/distinct/tile_node.h"
#include "slidon/distinct/tile_table.h"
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
// score fits them, each board rebuilt on a `NodeBoard`; or, on boards of distinct tiles,
// `TileNode`s, which hold their boards, on a `TileBench`. The loop is the same for all: the
// bench makes the node's board, its children's keys and the report, and the visited set keeps
// what the bench records.
template <class Visited, class Node, class Bench>
class Search {
 public:
  // The search from `start` with `visited`, empty, and boards made on benches like `bench`;
  // with nodes that hold boards, given up when a child would score more than `most_score`.
  Search(const Board& start, const Bench& bench, Visited& visited,
         std::uint64_t most_score = TileNode::most_score)
      : start_(start),
        visited_(visited),
        shares_(start),
        first_(bench),
        second_(bench),
        most_score_(most_score) {}

  // The nodes taken, and those of them foreseen, so far.
  std::size_t taken() const { return taken_; }
  std::size_t foreseen() const { return foreseen_; }
  // Whether the search was given up because a child's score had no room in its node.
  bool given_up() const { return given_up_; }

  std::optional<Solution> run() {
    open_.push(root());
    while (const std::optional<Node> popped = open_.pop()) {
      const Node& node = *popped;
      if (node.estimate() == 0) {
        return current_->solution(node, visited_);
      }
      take(node);
      if (!make_children(node)) {
        given_up_ = true;
        return std::nullopt;
      }
      // Step 3: the board is recorded as expanded, unless it was before: then it is skipped,
      // and its children are not pushed.
      const bool expanded = current_->record(visited_, node);
      foresee(node, expanded);
      if (expanded) {
        show_progress();
        push_children(node);
      }
    }
    return std::nullopt;
  }

 private:
  using Key = typename Bench::Key;

  // A child of the node being expanded: its key, the hash by which the key is looked up,
  // the move that makes it and its board's estimate.
  struct Child {
    Key key;
    std::uint64_t hash = 0;
    Direction direction = Direction::Init;
    std::uint32_t estimate = 0;
  };

  Node root() const { return first_.template root<Node>(heuristic(start_)); }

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
  // the root, whose moved cell is the hole, it skips a second hole beside the first. False,
  // with no children, when a child's score has no room in a node.
  bool make_children(const Node& node) {
    child_count_ = 0;
    Bench& bench = *current_;
    if (!bench.has_hole()) {
      return true;
    }
    const Place hole = bench.hole_place();
    const std::uint32_t estimate = node.estimate();
    for (const Direction direction : moves) {
      const std::optional<Place> tile = bench.beside_hole(direction);
      if (!tile) {
        continue;
      }
      const Cell cell = bench.cell(tile->index);
      if (cell == bench.moved_cell()) {
        continue;
      }
      Child& child = children_[child_count_++];
      child.direction = direction;
      child.estimate = exchanged_estimate(estimate, hole, *tile, cell);
      if constexpr (std::is_same_v<Node, TileNode>) {
        if (std::uint64_t{node.depth()} + 1 + child.estimate > most_score_) [[unlikely]] {
          child_count_ = 0;
          return false;
        }
      }
      bench.exchanged_key(hole.index, tile->index, child.key);
      child.hash = visited_.prefetch(child.key);
    }
    return true;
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
        ahead_node_ = Bench::child(node, child->direction, child->estimate, child->key);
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
      if (!Bench::contains(visited_, child.key, child.hash)) {
        open_.push(Bench::child(node, child.direction, child.estimate, child.key));
      }
    }
  }

  const Board& start_;
  Visited& visited_;
  const Shares shares_;
  OpenList<Node> open_;
  Bench first_;
  Bench second_;
  Bench* current_ = &first_;  // the board of the node being expanded
  Bench* ahead_ = &second_;   // the board of `ahead_node_`
  std::optional<Node> ahead_node_;
  std::array<Child, moves.size()> children_;
  std::size_t child_count_ = 0;
  std::size_t taken_ = 0;
  std::size_t foreseen_ = 0;
  // The most score a child may have, and whether one had more.
  std::uint64_t most_score_;
  bool given_up_ = false;
};

static_assert(VisitedSet<ShortKeySet> && VisitedSet<KeySet>);

// The outcome of the search from `start` with the empty set `visited`, which holds the boards
// expanded when it returns, nodes of type `Node` and boards made on benches like `bench`;
// nothing when it was given up, a child's score past `most_score`.
template <class Node, class Visited, class Bench>
std::optional<Outcome> outcome_of(const Board& start, const Bench& bench, Visited& visited,
                                  std::uint64_t most_score = TileNode::most_score) {
  Search<Visited, Node, Bench> search(start, bench, visited, most_score);
  std::optional<Solution> solution = search.run();
  if (search.given_up()) {
    return std::nullopt;
  }
  const NodeLayout layout = std::is_same_v<Node, TileNode>     ? NodeLayout::Tile
                            : std::is_same_v<Node, NarrowMove> ? NodeLayout::Narrow
                                                               : NodeLayout::Wide;
  return Outcome{visited.size(), std::move(solution), search.taken(), search.foreseen(), layout};
}

}  // namespace

Outcome search_general(const Board& start) {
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
  const NodeBoard bench(start, key.length());
  if (key.length() <= ShortKeySet::most_characters) {
    ShortKeySet visited(key.length());
    if (NarrowMove::fits(Shares(start).most_estimate())) {
      return *outcome_of<NarrowMove>(start, bench, visited);
    }
    return *outcome_of<Move>(start, bench, visited);
  }
  KeySet visited;
  return *outcome_of<Move>(start, bench, visited);
}

std::optional<Outcome> search_tiles(const Board& start, std::uint64_t most_score) {
  const std::optional<TileStart> tiles = tile_start(start);
  if (!tiles || !TileNode::fits(Shares(start).most_estimate()) || heuristic(start) > most_score) {
    return std::nullopt;
  }
  const TileSearch family{tiles->shape,
                          TileCode(tiles->shape, TileCode::invariant(tiles->word, tiles->shape)),
                          tiles->word};
  const TileBench bench(family);
  // A table indexed by the code holds every board of a small shape in four bits each; a
  // larger shape's set keeps the codes it meets, in 4 bytes each.
  if (family.code.count() <= TileTable::most_codes) {
    TileTable visited(family.code.count());
    return outcome_of<TileNode>(start, bench, visited, most_score);
  }
  TileCodeSet visited;
  return outcome_of<TileNode>(start, bench, visited, most_score);
}

Outcome search(const Board& start) {
  // Boards of distinct tiles are searched with nodes that hold their boards; should a score
  // pass what those nodes hold, the same search is made again with the general nodes.
  if (std::optional<Outcome> outcome = search_tiles(start, TileNode::most_score)) {
    return std::move(*outcome);
  }
  return search_general(start);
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
