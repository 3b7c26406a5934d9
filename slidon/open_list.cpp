#include "slidon/open_list.h"

#include <utility>

namespace slidon {

void OpenList::sift_up(std::size_t pos, Entry entry) {
  while (pos > 0) {
    const std::size_t parent = (pos - 1) / 2;
    if (entries_[parent].score <= entry.score) {
      break;
    }
    entries_[pos] = std::move(entries_[parent]);
    pos = parent;
  }
  entries_[pos] = std::move(entry);
}

void OpenList::push(Move node) {
  const std::uint32_t score = node.step().score();
  entries_.push_back({score, std::move(node)});
  Entry last = std::move(entries_.back());
  sift_up(entries_.size() - 1, std::move(last));
}

std::optional<Move> OpenList::pop() {
  if (entries_.empty()) {
    return std::nullopt;
  }
  Entry last = std::move(entries_.back());
  entries_.pop_back();
  if (entries_.empty()) {
    return std::move(last.node);
  }
  Move result = std::move(entries_[0].node);
  const std::size_t m = entries_.size();
  std::size_t hole = 0;
  std::size_t child = 1;
  while (child < m) {
    if (child + 1 < m && entries_[child + 1].score <= entries_[child].score) {
      ++child;
    }
    entries_[hole] = std::move(entries_[child]);
    hole = child;
    child = 2 * hole + 1;
  }
  sift_up(hole, std::move(last));
  return result;
}

}  // namespace slidon
