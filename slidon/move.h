// The search node: the move that made it and its own record of the moves that led to it from
// the root, and nothing else. It holds no board: the search rebuilds a node's board by
// replaying its moves on the start board.
//
// A node owns one small block of memory and shares nothing with other nodes: its step (the
// tile moved, the direction, the depth and the estimate), then its moves from the root at two
// bits each, the first move in the low bits of the first byte. Making or copying a node is
// one allocation, and moving it moves one pointer.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "slidon/cell.h"
#include "slidon/direction.h"

namespace slidon {

// Everything of a node but its moves.
struct Step {
  Cell moved_cell;  // the tile that the move slid into the hole's former place; the root's is the
                    // hole
  Direction direction = Direction::Init;  // the move that made the node; `Init` for the root
  std::uint32_t depth = 0;                // moves from the root
  std::uint32_t estimate = 0;             // heuristic of the node's board, fixed when it is made

  // depth + estimate, wrapping at 32 bits; a smaller score ranks higher.
  std::uint32_t score() const { return depth + estimate; }

  friend bool operator==(const Step&, const Step&) = default;
};

class Move {
 public:
  // The root of a search whose start board has the estimate `estimate`.
  static Move root(std::uint32_t estimate);
  // The child of this node made by `step`: one move deeper, in `step.direction`.
  Move child(const Step& step) const;

  Move(const Move& other);
  Move& operator=(const Move& other);
  // A node moved from holds no block: it may only be assigned to or destroyed.
  Move(Move&&) noexcept = default;
  Move& operator=(Move&&) noexcept = default;
  ~Move() = default;

  const Step& step() const {
    assert(block_ && "a node moved from holds no block");
    return *std::launder(reinterpret_cast<const Step*>(block_.get()));
  }
  // Calls `each` with every move from the root, first move first.
  template <class Each>
  void for_each_move(Each each) const {
    const std::uint8_t* byte = moves();
    for (std::size_t k = 0, n = step().depth; k < n; k += moves_per_byte, ++byte) {
      unsigned packed = *byte;
      for (std::size_t m = k; m < n && m < k + moves_per_byte; ++m, packed >>= bits_per_move) {
        each(static_cast<Direction>(packed & move_mask));
      }
    }
  }
  // All the moves from the root, first move first.
  std::vector<Direction> path() const;

 private:
  static constexpr std::size_t bits_per_move = 2;
  static constexpr std::size_t moves_per_byte = 8 / bits_per_move;
  static constexpr unsigned move_mask = (1U << bits_per_move) - 1;
  // The four moves are Up to Right; `Init` is never stored as a move.
  static_assert(static_cast<unsigned>(Direction::Right) <= move_mask, "a move fits in its bits");

  // The block: the step at its start, then the packed moves. Both parts are trivially
  // copyable, so a block is copied as bytes; the step is created in the block by placement
  // new at offset 0 of storage that operator new[] aligns for any fundamental type, and the
  // moves are plain bytes, so reading either through the casts below is defined.
  static std::size_t block_size(std::uint32_t depth);
  static Move allocate(const Step& step);
  Move() = default;
  const std::uint8_t* moves() const {
    assert(block_ && "a node moved from holds no block");
    return reinterpret_cast<const std::uint8_t*>(block_.get() + sizeof(Step));
  }
  std::uint8_t* moves() {
    assert(block_ && "a node moved from holds no block");
    return reinterpret_cast<std::uint8_t*>(block_.get() + sizeof(Step));
  }

  std::unique_ptr<std::byte[]> block_;
};

}  // namespace slidon
