#include "slidon/open_list.h"

#include <utility>

namespace slidon {
namespace {

// About as many nodes as the processor's second-level cache holds.
constexpr std::size_t cached_nodes = std::size_t{1} << 14;

}  // namespace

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
  // Most nodes score no less than the parent of the end, and stay there.
  const std::size_t end = nodes_.size();
  if (end == 0 || nodes_[(end - 1) / 2].score() <= node.score()) {
    nodes_.push_back(std::move(node));
    return;
  }
  nodes_.push_back(std::move(nodes_[(end - 1) / 2]));
  sift_up((end - 1) / 2, std::move(node));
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
  Move* hole = &nodes_[0];
  std::size_t at = 0;  // the hole's index
  for (std::size_t child = 1; child < m; child = 2 * at + 1) {
    // The next level's four nodes, those below both children, start towards the cache while
    // this level is compared: deep in a large heap every level misses it. The levels above
    // stay in the cache, so they are not fetched.
    if (const std::size_t below = 2 * child + 1; below >= cached_nodes && below + 3 < m) {
      __builtin_prefetch(&nodes_[below]);
      __builtin_prefetch(&nodes_[below + 3]);
    }
    Move* next = &nodes_[child];
    if (child + 1 < m) {
      Move& right = nodes_.after(child, *next);
      if (right.score() <= next->score()) {
        next = &right;
        ++child;
      }
    }
    *hole = std::move(*next);
    hole = next;
    at = child;
  }
  sift_up(at, std::move(last));
  return result;
}

}  // namespace slidon
