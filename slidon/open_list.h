// The open list of the search: a binary heap of nodes by score, smallest first.
//
// The order among equal scores decides which path the search finds, so push and pop follow
// one exact scheme: push sifts up past strictly greater parents only; pop moves the last node
// to the root's place, sinks the hole all the way to a leaf (the right child wins ties) and
// sifts the moved node up from there. Four equal nodes pushed as A, B, C, D pop as A, C, B, D.
//
// One list serves both node layouts, the 24-byte `Move` and the 20-byte `NarrowMove`: it is a
// template on the node, and the node lends it, as its friend, the words it is kept as, the
// release, adoption and copy of those words, and the order of two nodes' words. Everything
// else, the scheme, the first block and the cached levels, the prefetches, is this one code,
// compiled once for each layout in open_list.cpp.
//
// A node orders two nodes' words by their whole scores (`scores_at_most`) or by their score
// fields alone (`fields_at_most`), which is the same order while neither node's score is past
// its field (`overflows`): the narrow node's field has 16 bits, and a larger score is read from
// its block. The list counts the nodes it holds that overflow, and sinks and sifts by the
// fields while there are none, as in every search whose scores fit; one test a push or a pop
// then takes the place of one at every comparison.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "slidon/block_array.h"
#include "slidon/distinct/tile_node.h"
#include "slidon/move.h"
#include "slidon/narrow_move.h"

namespace slidon {

template <class Node>
class OpenList {
 public:
  OpenList() = default;
  OpenList(const OpenList&) = delete;
  OpenList& operator=(const OpenList&) = delete;
  // Frees the blocks of the deep nodes still waiting.
  ~OpenList();

  // Takes `node` over.
  void push(Node node);
  // A highest-ranking node, handed back to the caller; nothing when the list is empty.
  std::optional<Node> pop();
  // A copy of the node that `pop` would hand back now; nothing when the list is empty.
  std::optional<Node> top() const {
    if (nodes_.empty()) {
      return std::nullopt;
    }
    return Node::copy_of(nodes_[0]);
  }
  // How many nodes wait in the list.
  std::size_t size() const { return nodes_.size(); }

 private:
  using Words = typename Node::Words;

  // About as many nodes as the processor's second-level cache holds: the levels of the heap
  // above them stay in the cache, and a pop fetches ahead only below them.
  static constexpr std::size_t cached_nodes = std::size_t{1} << 14;
  // The nodes of the first block, which a pop and a push reach directly.
  static constexpr std::size_t first_count = BlockArray<Words>::per_block;
  static_assert(first_count >= 2 * cached_nodes,
                "the first block holds the cached levels of the heap and one level more");

  // Whether `a` scores no more than `b`, by whole scores or by the fields alone.
  template <bool whole>
  static bool at_most(const Words& a, const Words& b) {
    if constexpr (whole) {
      return Node::scores_at_most(a, b);
    } else {
      return Node::fields_at_most(a, b);
    }
  }
  // The hole at the root, sunk through the first block: the index where it stops.
  template <bool whole>
  std::size_t sink_in_first();
  // The hole at `at`, sunk on through the blocks beyond the first to a leaf: its index.
  template <bool whole>
  std::size_t sink_beyond_first(std::size_t at);
  // Moves `node` up from index `pos` past parents of strictly greater score and stores it
  // there.
  template <bool whole>
  void sift_up(std::size_t pos, Words node);
  // Takes `words` in, ordered by whole scores or by the fields alone.
  template <bool whole>
  void take(const Words& words);
  // Sinks the hole at the root to a leaf and sifts `last` up from there.
  template <bool whole>
  void refill(const Words& last) {
    sift_up<whole>(sink_beyond_first<whole>(sink_in_first<whole>()), last);
  }

  // The nodes' words, released: each owns the block its words name, and is adopted again
  // when popped.
  BlockArray<Words> nodes_;
  // How many of them overflow their score fields.
  std::size_t overflowing_ = 0;
};

extern template class OpenList<Move>;
extern template class OpenList<NarrowMove>;
extern template class OpenList<TileNode>;

}  // namespace slidon
