#include "slidon/open_list.h"

#include <algorithm>
#include <utility>

namespace slidon {

template <class Node>
OpenList<Node>::~OpenList() {
  for (std::size_t i = 0; i < nodes_.size(); ++i) {
    (void)Node::adopt(nodes_[i]);
  }
}

template <class Node>
template <bool whole>
void OpenList<Node>::sift_up(std::size_t pos, Words node) {
  // Past the first block a node is reached through its block; within it, directly.
  for (; pos >= first_count; pos = (pos - 1) / 2) {
    Words& parent = nodes_[(pos - 1) / 2];
    if (at_most<whole>(parent, node)) {
      nodes_[pos] = node;
      return;
    }
    nodes_[pos] = parent;
  }
  Words* const first = nodes_.first_block();
  while (pos > 0) {
    const std::size_t parent = (pos - 1) / 2;
    if (at_most<whole>(first[parent], node)) {
      break;
    }
    first[pos] = first[parent];
    pos = parent;
  }
  first[pos] = node;
}

template <class Node>
void OpenList<Node>::push(Node node) {
  const Words words = std::move(node).release();
  overflowing_ += Node::overflows(words) ? 1U : 0U;
  if (overflowing_ == 0) [[likely]] {
    take<false>(words);
  } else {
    take<true>(words);
  }
}

template <class Node>
template <bool whole>
void OpenList<Node>::take(const Words& words) {
  // Most nodes score no less than the parent of the end, and stay there.
  const std::size_t end = nodes_.size();
  if (end == 0 || at_most<whole>(nodes_[(end - 1) / 2], words)) {
    nodes_.push_back(words);
    return;
  }
  nodes_.push_back(nodes_[(end - 1) / 2]);
  sift_up<whole>((end - 1) / 2, words);
}

template <class Node>
std::optional<Node> OpenList<Node>::pop() {
  if (nodes_.empty()) {
    return std::nullopt;
  }
  const Words last = nodes_.back();
  nodes_.pop_back();
  const Words result = nodes_.empty() ? last : nodes_[0];
  if (!nodes_.empty()) {
    // The hole left at the root sinks along the smaller child, the right one on a tie, to a
    // leaf: first through the first block, where both children lie side by side, then through
    // the blocks beyond. The last node is sifted up from there.
    if (overflowing_ == 0) [[likely]] {
      refill<false>(last);
    } else {
      refill<true>(last);
    }
  }
  if (Node::overflows(result)) [[unlikely]] {
    --overflowing_;
  }
  return Node::adopt(result);
}

template <class Node>
template <bool whole>
std::size_t OpenList<Node>::sink_in_first() {
  Words* const first = nodes_.first_block();
  const std::size_t in_first = std::min(nodes_.size(), first_count);
  std::size_t at = 0;  // the hole's index
  std::size_t child = 1;
  // The hole at `hole` takes the place of its smaller child, the right one on a tie, whose
  // left child `next` was; `next` is then the left child of the hole's new place.
  auto sink = [first](std::size_t& hole, std::size_t& next) {
    if (at_most<whole>(first[next + 1], first[next])) {
      ++next;
    }
    first[hole] = first[next];
    hole = next;
    next = 2 * hole + 1;
  };
  // The levels whose children lie among the cached nodes, then those below, where the next
  // level's four nodes, those below both children, start towards the cache while this level
  // is compared: deep in a large heap every level misses it.
  const std::size_t cached_end = std::min(in_first, cached_nodes);
  while (2 * child + 1 < cached_end) {
    sink(at, child);
  }
  while (child + 1 < in_first) {
    if (const std::size_t below = 2 * child + 1; below + 3 < in_first) {
      __builtin_prefetch(&first[below]);
      __builtin_prefetch(&first[below + 3]);
    }
    sink(at, child);
  }
  return at;
}

template <class Node>
template <bool whole>
std::size_t OpenList<Node>::sink_beyond_first(std::size_t at) {
  const std::size_t m = nodes_.size();
  Words* hole = &nodes_[at];
  for (std::size_t child = 2 * at + 1; child < m; child = 2 * at + 1) {
    if (const std::size_t below = 2 * child + 1; below + 3 < m) {
      __builtin_prefetch(&nodes_[below]);
      __builtin_prefetch(&nodes_[below + 3]);
    }
    Words* next = &nodes_[child];
    if (child + 1 < m) {
      Words& right = nodes_.after(child, *next);
      if (at_most<whole>(right, *next)) {
        next = &right;
        ++child;
      }
    }
    *hole = *next;
    hole = next;
    at = child;
  }
  return at;
}

template class OpenList<Move>;
template class OpenList<NarrowMove>;
template class OpenList<TileNode>;

}  // namespace slidon
