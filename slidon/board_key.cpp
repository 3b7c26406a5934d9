/*
 * Fills a board's key in one of three ways, chosen once from the cell count and key length.
 */
#include "slidon/board_key.h"

#include <span>

namespace slidon {

BoardKey::BoardKey(std::size_t cells, std::size_t length) {
  // The two are equal when each cell takes one character; a 4 by 4 board of 1 to 15 has 16 cells
  // but 22 characters.
  if (length == cells && cells <= PackedKey::most_codes_exchanged) {
    kind_ = Kind::one_code_a_cell;
  } else if (length <= PackedKey::most_exchanged) {
    kind_ = Kind::exchanged;
    // The extra entry holds the key's length, so the last cell's end is found like any other's.
    starts_.resize(cells + 1);
  } else {
    kind_ = Kind::packed;
  }
}

void BoardKey::assign(BoardView board) {
  switch (kind_) {
    case Kind::one_code_a_cell: {
      CodeWriter writer;
      for (const Cell cell : board.cells()) {
        writer.put(cell.number());
      }
      writer.finish(key_);
      return;
    }
    case Kind::exchanged: {
      const std::span<std::size_t> starts(starts_);
      pack_key(board, key_, starts.first(starts.size() - 1));
      starts_.back() = key_.length();
      return;
    }
    case Kind::packed:
      pack_key(board, key_);
      return;
  }
}

void BoardKey::assign(BoardView board, const PackedKey& key) {
  // `key` must be the key of `board`, since the starts are computed from the board alone.
  key_ = key;
  if (kind_ == Kind::exchanged) {
    const std::span<std::size_t> starts(starts_);
    key_starts(board, starts.first(starts.size() - 1));
    starts_.back() = key_.length();
  }
}

}  // namespace slidon
