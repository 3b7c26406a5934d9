// The search node: its score, its depth and its own record of the moves that led to it from
// the root, and nothing else. It holds no board: the search rebuilds a node's board by
// replaying its moves on the start board, and the rebuild also tells the tile that the last
// move slid.
//
// A node is 24 bytes and shares nothing with other nodes: the score first, where the open
// list reads it, then the depth in one byte, then the moves at two bits each, the first move
// in the low bits of the first byte. Up to 76 moves are kept in the node itself, so that
// making, copying and moving the nodes of a search asks for no memory; a deeper node owns a
// block elsewhere that holds its depth and its moves, and copying it copies the block.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "slidon/direction.h"

namespace slidon {

class Move {
 public:
  // The root of a search whose start board has the estimate `estimate`.
  static Move root(std::uint32_t estimate);
  // The child of this node one move deeper, in `direction`, whose board has the estimate
  // `estimate`.
  Move child(Direction direction, std::uint32_t estimate) const;

  Move(const Move& other);
  Move& operator=(const Move& other);
  // A move copies the 24 bytes, and a node whose block was taken no longer owns it; a node
  // moved from may only be assigned to or destroyed. The heap moves nodes all the time, so
  // these stay inline.
  Move(Move&& other) noexcept : score_(other.score_), depth_(other.depth_), data_(other.data_) {
    other.depth_ = 0;
  }
  Move& operator=(Move&& other) noexcept {
    if (this != &other) {
      if (out_of_line()) {
        delete[] block();
      }
      score_ = other.score_;
      depth_ = other.depth_;
      data_ = other.data_;
      other.depth_ = 0;
    }
    return *this;
  }
  ~Move() {
    if (out_of_line()) {
      delete[] block();
    }
  }

  // depth + estimate, wrapping at 32 bits; a smaller score ranks higher.
  std::uint32_t score() const { return score_; }
  // The moves from the root.
  std::uint32_t depth() const {
    if (!out_of_line()) {
      return depth_;
    }
    std::uint32_t depth = 0;
    std::memcpy(&depth, block(), sizeof depth);
    return depth;
  }
  // The heuristic of the node's board, fixed when the node is made.
  std::uint32_t estimate() const { return score_ - depth(); }
  // The move that made the node; `Init` for the root.
  Direction direction() const;

  // Calls `each` with every move from the root, first move first.
  template <class Each>
  void for_each_move(Each each) const {
    const std::uint8_t* byte = moves();
    for (std::size_t k = 0, n = depth(); k < n; k += moves_per_byte, ++byte) {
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
  static constexpr std::size_t inline_bytes = 19;
  static constexpr std::size_t inline_moves = inline_bytes * moves_per_byte;
  // The depth byte of a node whose moves are in a block.
  static constexpr std::uint8_t in_block = 0xFF;
  static_assert(inline_moves < in_block, "an inline depth is never taken for the block's mark");
  static_assert(sizeof(std::uint8_t*) <= inline_bytes, "a block's address fits where moves go");
  // A block: the depth, then the moves.
  static constexpr std::size_t block_header = sizeof(std::uint32_t);

  Move() = default;
  // The bytes that hold `depth` moves.
  static std::size_t bytes_for(std::uint32_t depth) {
    return (std::size_t{depth} + moves_per_byte - 1) / moves_per_byte;
  }
  // A block of `depth` moves with its depth written and its moves 0.
  static std::uint8_t* new_block(std::uint32_t depth);
  bool out_of_line() const { return depth_ == in_block; }
  const std::uint8_t* moves() const {
    return out_of_line() ? block() + block_header : data_.data();
  }
  // The block of an out-of-line node, whose address its data holds.
  std::uint8_t* block() const {
    std::uint8_t* address = nullptr;
    std::memcpy(&address, data_.data(), sizeof address);
    return address;
  }
  void set_block(std::uint8_t* address) { std::memcpy(data_.data(), &address, sizeof address); }

  std::uint32_t score_ = 0;
  // The depth when the moves are inline, else `in_block`.
  std::uint8_t depth_ = 0;
  // The moves, in the node itself up to `inline_moves`; past that, the address of a block that
  // the node owns.
  std::array<std::uint8_t, inline_bytes> data_{};
};
// The score at offset 0, then the depth, then the moves, with no padding: the open list keeps
// its nodes side by side, and a smaller node is a smaller list.
static_assert(sizeof(Move) == 24, "a node is its score, its depth byte and 19 bytes of moves");

}  // namespace slidon
