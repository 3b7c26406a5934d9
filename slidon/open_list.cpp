#include "slidon/open_list.h"

#include <utility>

namespace slidon {

void OpenList::sift_up(std::size_t pos, Move node) {
  const std::uint32_t score = node.score();
  while (pos > 0) {
    const std::size_t parent = (pos - 1) / 2;
    if (nodes_[parent].score() <= score) {
      break;
    }
    nodes_[pos] = std::move(nodes_[parent]);
    pos = parent;
  }
  nodes_[pos] = std::move(node);
}

void OpenList::push(Move node) {
  nodes_.push_back(Move::root(0));
  sift_up(nodes_.size() - 1, std::move(node));
}

std::optional<Move> OpenList::pop() {
  if (nodes_.empty()) {
    return std::nullopt;
  }
  Move last = std::move(nodes_.back());
  nodes_.pop_back();
  if (nodes_.empty()) {
    return last;
  }
  Move result = std::move(nodes_[0]);
  const std::size_t m = nodes_.size();
  std::size_t hole = 0;
  std::size_t child = 1;
  while (child < m) {
    // The next level's four nodes, those below both children, start towards the cache while
    // this level is compared: deep in a large heap every level misses it.
    if (const std::size_t below = 2 * child + 1; below + 3 < m) {
      __builtin_prefetch(&nodes_[below]);
      __builtin_prefetch(&nodes_[below + 3]);
    }
    if (child + 1 < m && nodes_[child + 1].score() <= nodes_[child].score()) {
      ++child;
    }
    nodes_[hole] = std::move(nodes_[child]);
    hole = child;
    child = 2 * hole + 1;
  }
  sift_up(hole, std::move(last));
  return result;
}

}  // namespace slidon
