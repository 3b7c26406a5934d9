#include "slidon/board_key.h"

#include <span>

namespace slidon {

void BoardKey::assign(BoardView board) {
  if (!exchangeable_) {
    pack_key(board, key_);
    return;
  }
  const std::span<std::size_t> starts(starts_);
  pack_key(board, key_, starts.first(starts.size() - 1));
  starts_.back() = key_.length();
}

void BoardKey::assign(BoardView board, const PackedKey& key) {
  key_ = key;
  if (exchangeable_) {
    const std::span<std::size_t> starts(starts_);
    key_starts(board, starts.first(starts.size() - 1));
    starts_.back() = key_.length();
  }
}

}  // namespace slidon
