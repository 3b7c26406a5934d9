// A board's packed key, kept so that the key of the board with two cells exchanged is made
// from it without packing the board again, where the key is short enough. Every key of a
// search is an arrangement of the start board's cells, so it has the start key's length, and
// the search's keys are all of one of three kinds:
// - one character a cell, at most `PackedKey::most_codes_exchanged` of them, as a 3 by 3
//   board's: an exchange swaps two codes of one word;
// - at most `PackedKey::most_exchanged` characters, as a 4 by 4 board's: where each cell's
//   characters start is kept beside the key, and an exchange moves the characters between;
// - longer: the board with the two cells exchanged is packed anew, by its owner.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

#include "slidon/board.h"
#include "slidon/packed_key.h"

namespace slidon {

class BoardKey {
 public:
  enum class Kind { one_code_a_cell, exchanged, packed };

  // A key of the boards of a search whose boards have `cells` cells and keys of `length`
  // characters, of the kind they decide.
  BoardKey(std::size_t cells, std::size_t length);

  // Makes this the key of `board`.
  void assign(BoardView board);
  // Makes this the key of `board`, which is `key`, already packed.
  void assign(BoardView board, const PackedKey& key);

  // Makes `into` the key of this key's board with the cells at indices `a` and `b` exchanged,
  // from this key; its kind is not `packed`.
  void exchanged(std::size_t a, std::size_t b, PackedKey& into) const {
    assert(kind_ != Kind::packed && a != b);
    if (kind_ == Kind::one_code_a_cell) {
      into.exchange_codes(key_, a, b);
      return;
    }
    const std::size_t first = a < b ? a : b;
    const std::size_t second = a < b ? b : a;
    into.exchange(key_, starts_[first], starts_[first + 1] - starts_[first], starts_[second],
                  starts_[second + 1] - starts_[second]);
  }

  const PackedKey& packed() const { return key_; }
  Kind kind() const { return kind_; }

 private:
  PackedKey key_;
  Kind kind_;
  // For the `exchanged` kind, where each cell's characters start, and then the key's length,
  // so that cell i's characters are those from starts_[i] to starts_[i + 1].
  std::vector<std::size_t> starts_;
};

}  // namespace slidon
