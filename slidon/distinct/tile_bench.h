// The board of a search node over distinct tiles as the search works on it: the node's own
// word, its hole, its moved tile, its code and the hash by which its visited set finds it.
// It answers the search's calls as `NodeBoard` does for the general nodes, so that one search
// serves both; here taking a node's board reads it from the node, and replays nothing.
//
// The path of the goal is read back from the visited set (`solution`), which keeps, for each
// board expanded, the last move of the node expanded on it. Undoing the goal's last move gives
// its parent's board; the set gives the parent's last move, whose undoing gives the
// grandparent's board, and so on for the goal's depth in moves, down to the start board. This
// is the chain of the goal's ancestors exactly: every node but the root was made by expanding
// its parent, and a node is expanded only when its key is not yet in the set, so each key
// enters the set once, with the last move of the one node expanded under it. An ancestor of
// the goal was expanded, so the entry of its key holds its own last move: undoing it gives its
// own parent's board, whatever other boards share that key.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "slidon/board.h"
#include "slidon/cell.h"
#include "slidon/direction.h"
#include "slidon/distinct/tile_board.h"
#include "slidon/distinct/tile_code.h"
#include "slidon/distinct/tile_node.h"
#include "slidon/search.h"

namespace slidon {

// What every board of one search shares: its shape, its codes and the start board's word,
// which outlive the boards.
struct TileSearch {
  TileShape shape;
  TileCode code;
  std::uint64_t start = 0;
};

class TileBench {
 public:
  using Key = TileKey;
  using Node = TileNode;

  explicit TileBench(const TileSearch& search) : search_(&search) {}

  // The root of the search, whose start board has the estimate `estimate`; `Node` is the
  // bench's, as the general bench's calls name theirs.
  template <class Root = Node>
  Root root(std::uint32_t estimate) const {
    static_assert(std::is_same_v<Root, Node>, "the bench makes tile nodes");
    return Node::root(search_->start, estimate);
  }
  // The child of `node` in `direction`, on the board of `key`, whose estimate is `estimate`.
  static Node child(const Node& node, Direction direction, std::uint32_t estimate, const Key& key) {
    return node.child(direction, estimate, key.word);
  }

  // Makes this the board of `node`, and starts fetching its code's place in `visited`.
  template <class Visited>
  void rebuild(const Node& node, const Visited& visited) {
    key_.word = node.board();
    hole_ = search_->shape.hole_of(key_.word);
    const Direction direction = node.direction();
    moved_ = direction == Direction::Init ? Cell::hole() : cell_beside(hole_, reverse(direction));
    key_.rank = search_->code.rank(key_.word, hole_);
    key_.code = search_->code.of(key_.word, key_.rank);
    hash_ = visited.prefetch(key_);
  }
  // Makes this the board of `parent` with one move more in `direction`, whose key `key` and
  // hash `hash` are known already.
  void follow(const TileBench& parent, Direction direction, const Key& key, std::uint64_t hash) {
    key_ = key;
    hash_ = hash;
    const std::optional<std::size_t> hole = search_->shape.beside(parent.hole_, direction);
    assert(hole);
    hole_ = *hole;
    moved_ = cell(parent.hole_);
  }

  // The hole: these boards have one.
  bool has_hole() const { return true; }
  Place hole_place() const { return search_->shape.place(hole_); }
  // The place beside the hole in `direction`; nothing off the board.
  std::optional<Place> beside_hole(Direction direction) const {
    const std::optional<std::size_t> tile = search_->shape.beside(hole_, direction);
    if (!tile) {
      return std::nullopt;
    }
    return search_->shape.place(*tile);
  }
  Cell cell(std::size_t index) const { return Cell::from_number(TileShape::at(key_.word, index)); }
  // The tile the node's last move slid into the hole's place; the hole at the root.
  Cell moved_cell() const { return moved_; }
  // Makes `into` the key of this board with the hole, at `hole`, and the cell at `tile`
  // exchanged.
  void exchanged_key(std::size_t hole, std::size_t tile, Key& into) const {
    into.word = TileShape::exchanged(key_.word, hole, tile);
    // A move to the next or the previous cell keeps the tiles' order.
    const bool across = tile + 1 == hole || hole + 1 == tile;
    into.rank = across ? search_->code.rank_across(key_.rank, hole, tile)
                       : search_->code.rank(into.word, tile);
    into.code = search_->code.of(into.word, into.rank);
  }

  const Key& key() const { return key_; }
  std::uint64_t hash() const { return hash_; }

  // Records this board, the board of `node`, in `visited` with the node's last move; false
  // when its key was there.
  template <class Visited>
  bool record(Visited& visited, const Node& node) const {
    return visited.insert(hash_, node.direction());
  }
  template <class Visited>
  static bool contains(const Visited& visited, const Key&, std::uint64_t hash) {
    return visited.contains(hash);
  }

  // The report of `goal`, read back from `visited` (see the header).
  template <class Visited>
  Solution solution(const Node& goal, const Visited& visited) const {
    const TileShape& shape = search_->shape;
    const std::size_t depth = goal.depth();
    Solution solution;
    solution.directions.resize(depth);
    solution.moved.resize(depth);
    std::uint64_t word = goal.board();
    Direction direction = goal.direction();
    for (std::size_t k = depth; k-- > 0;) {
      solution.directions[k] = direction;
      const std::size_t hole = shape.hole_of(word);
      const std::optional<std::size_t> before = shape.beside(hole, reverse(direction));
      assert(before && "the hole came from a place on the board");
      solution.moved[k] = Cell::from_number(TileShape::at(word, *before));
      word = TileShape::exchanged(word, hole, *before);
      if (k > 0) {
        const std::optional<Direction> last =
            visited.direction(visited.prefetch(Key{word, search_->code.of(word)}));
        assert(last && "every ancestor of the goal was expanded");
        direction = *last;
      }
    }
    assert(word == search_->start && "the chain ends at the start board");
    solution.goal = shape.board(goal.board());
    return solution;
  }

 private:
  Cell cell_beside(std::size_t index, Direction direction) const {
    const std::optional<std::size_t> tile = search_->shape.beside(index, direction);
    assert(tile);
    return cell(*tile);
  }

  const TileSearch* search_;
  Key key_;
  std::size_t hole_ = 0;
  Cell moved_;
  std::uint64_t hash_ = 0;
};

}  // namespace slidon
