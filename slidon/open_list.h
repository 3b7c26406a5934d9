// The open list of the search: a binary heap of nodes by score, smallest first.
//
// The order among equal scores decides which path the search finds, so push and pop follow
// one exact scheme: push sifts up past strictly greater parents only; pop moves the last node
// to the root's place, sinks the hole all the way to a leaf (the right child wins ties) and
// sifts the moved node up from there. Four equal nodes pushed as A, B, C, D pop as A, C, B, D.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "slidon/huge_page_allocator.h"
#include "slidon/move.h"

namespace slidon {

class OpenList {
 public:
  // Takes `node` over.
  void push(Move node);
  // A highest-ranking node, handed back to the caller; nothing when the list is empty.
  std::optional<Move> pop();
  // How many nodes wait in the list.
  std::size_t size() const { return entries_.size(); }

 private:
  // A node and its score, kept beside it so that sifting reads no node.
  struct Entry {
    std::uint32_t score;
    Move node;
  };

  // Moves `entry` up from index `pos` past strictly greater parents and stores it there.
  void sift_up(std::size_t pos, Entry entry);

  std::vector<Entry, HugePageAllocator<Entry>> entries_;
};

}  // namespace slidon
