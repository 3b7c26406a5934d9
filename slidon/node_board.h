// The board of a search node as the search works on it: rebuilt on a workbench, with its key
// and the hash by which the key is looked up. It is made in one of two ways, rebuilt from the
// node's moves or followed from its parent's board by one move, and each writes every part,
// so that the parts always describe one board. It answers the search's calls for the nodes
// that keep their moves, `Move` and `NarrowMove`, as `TileBench` does for the nodes that keep
// their boards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "slidon/board.h"
#include "slidon/board_key.h"
#include "slidon/cell.h"
#include "slidon/direction.h"
#include "slidon/packed_key.h"
#include "slidon/search.h"
#include "slidon/visited_set.h"
#include "slidon/workbench.h"

namespace slidon {

class NodeBoard {
 public:
  // The board of nodes of a search from `start`, which outlives it, and whose key has
  // `key_length` characters.
  NodeBoard(const Board& start, std::size_t key_length)
      : start_(&start), bench_(start), key_(BoardView(start).cells().size(), key_length) {}

  using Key = PackedKey;

  // The root of a search of nodes `Node`, whose start board has the estimate `estimate`.
  template <class Node>
  static Node root(std::uint32_t estimate) {
    return Node::root(estimate);
  }
  // The child of `node` in `direction`, whose board has the estimate `estimate`.
  template <class Node>
  static Node child(const Node& node, Direction direction, std::uint32_t estimate, const Key&) {
    return node.child(direction, estimate);
  }

  // Makes this the board of `node`, of either layout, and starts fetching its key's place in
  // `visited`.
  template <class Node, VisitedSet Visited>
  void rebuild(const Node& node, const Visited& visited) {
    key_.assign(bench_.rebuild(node));
    hash_ = visited.prefetch(key_.packed());
  }
  // Makes this the board of `parent` with one move more in `direction`, whose key `key` and
  // hash `hash` are known already.
  void follow(const NodeBoard& parent, Direction direction, const PackedKey& key,
              std::uint64_t hash) {
    bench_.follow(parent.bench_, direction);
    key_.assign(bench_.view(), key);
    hash_ = hash;
  }

  // Makes `into` the key of this board with the cells at indices `a` and `b` exchanged.
  void exchanged_key(std::size_t a, std::size_t b, PackedKey& into) {
    if (key_.kind() == BoardKey::Kind::packed) {
      bench_.exchanged_key(a, b, into);
    } else {
      key_.exchanged(a, b, into);
    }
  }

  // The first hole, when the board has one; the place beside it in `direction`, nothing off
  // the board; the cell at `index`; the tile the node's last move slid, the hole at the root.
  bool has_hole() const { return bench_.hole().row >= 0; }
  Place hole_place() const { return bench_.hole_place(); }
  std::optional<Place> beside_hole(Direction direction) const {
    return bench_.beside_hole(direction);
  }
  Cell cell(std::size_t index) const { return bench_.view().cells()[index]; }
  Cell moved_cell() const { return bench_.moved_cell(); }

  const Workbench& bench() const { return bench_; }
  const PackedKey& key() const { return key_.packed(); }
  std::uint64_t hash() const { return hash_; }

  // Records this board's key in `visited`; false when it was there.
  template <class Node, VisitedSet Visited>
  bool record(Visited& visited, const Node&) const {
    return visited.insert(key_.packed(), hash_);
  }
  template <VisitedSet Visited>
  static bool contains(const Visited& visited, const Key& key, std::uint64_t hash) {
    return visited.contains(key, hash);
  }

  // The report of `goal`, whose moves are replayed from the start board to find the tiles
  // moved.
  template <class Node, VisitedSet Visited>
  Solution solution(const Node& goal, const Visited&) const {
    Solution solution;
    solution.directions = goal.path();
    Board board = *start_;
    for (const Direction direction : solution.directions) {
      solution.moved.push_back(play(board, direction));
    }
    solution.goal = std::move(board);
    return solution;
  }

 private:
  const Board* start_;
  Workbench bench_;
  BoardKey key_;
  std::uint64_t hash_ = 0;
};

}  // namespace slidon
