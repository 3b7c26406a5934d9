// A board's packed key, with where each cell's characters start in it when the key is short
// enough for `PackedKey::exchange`: the key of the board with two cells exchanged is then made
// from this one by moving characters, without packing the board again. Every key of a search
// has the start board's length, so a search decides once which kind its keys are.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

#include "slidon/board.h"
#include "slidon/packed_key.h"

namespace slidon {

class BoardKey {
 public:
  // A key of a search whose boards have `cells` cells; `exchangeable` when the keys have at
  // most `PackedKey::most_exchanged` characters, so that their starts are kept.
  BoardKey(std::size_t cells, bool exchangeable)
      : starts_(exchangeable ? cells + 1 : 0), exchangeable_(exchangeable) {}

  // Makes this the key of `board`.
  void assign(BoardView board);
  // Makes this the key of `board`, which is `key`, already packed.
  void assign(BoardView board, const PackedKey& key);

  // Makes `into` the key of this key's board with the cells at indices `a` and `b` exchanged,
  // by moving characters; the key is exchangeable.
  void exchanged(std::size_t a, std::size_t b, PackedKey& into) const {
    assert(exchangeable_ && a != b);
    const std::size_t first = a < b ? a : b;
    const std::size_t second = a < b ? b : a;
    into.exchange(key_, starts_[first], starts_[first + 1] - starts_[first], starts_[second],
                  starts_[second + 1] - starts_[second]);
  }

  const PackedKey& packed() const { return key_; }
  bool exchangeable() const { return exchangeable_; }

 private:
  PackedKey key_;
  // For an exchangeable key, where each cell's characters start, and then the key's length,
  // so that cell i's characters are those from starts_[i] to starts_[i + 1].
  std::vector<std::size_t> starts_;
  bool exchangeable_;
};

}  // namespace slidon
