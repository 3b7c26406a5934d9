// The board of a search node as the search works on it: rebuilt on a workbench, with its key
// and the hash by which the key is looked up. It is made in one of two ways, rebuilt from the
// node's moves or followed from its parent's board by one move, and each writes every part,
// so that the parts always describe one board.
#pragma once

#include <cstddef>
#include <cstdint>

#include "slidon/board.h"
#include "slidon/board_key.h"
#include "slidon/direction.h"
#include "slidon/packed_key.h"
#include "slidon/visited_set.h"
#include "slidon/workbench.h"

namespace slidon {

class NodeBoard {
 public:
  // The board of nodes of a search from `start`, which outlives it, and whose key has
  // `key_length` characters.
  NodeBoard(const Board& start, std::size_t key_length)
      : bench_(start), key_(BoardView(start).cells().size(), key_length) {}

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

  const Workbench& bench() const { return bench_; }
  const PackedKey& key() const { return key_.packed(); }
  std::uint64_t hash() const { return hash_; }

 private:
  Workbench bench_;
  BoardKey key_;
  std::uint64_t hash_ = 0;
};

}  // namespace slidon
