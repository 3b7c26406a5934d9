// The search node: the move that made it and its own record of the moves that led to it from
// the root, and nothing else. It holds no board: the search rebuilds a node's board by
// replaying its moves on the start board.
//
// A node is 32 bytes and shares nothing with other nodes: its step (the tile moved, the
// direction, the depth and the estimate), then its moves from the root at two bits each, the
// first move in the low bits of the first byte. Up to 64 moves are kept in the node itself, so
// that making, copying and moving the nodes of a search asks for no memory; a deeper node owns
// a block of its moves elsewhere, and copying it copies the block.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
  // A move copies the 32 bytes, and a node whose block was taken no longer owns it; a node
  // moved from may only be assigned to or destroyed. The heap moves nodes all the time, so
  // these stay inline.
  Move(Move&& other) noexcept : step_(other.step_), data_(other.data_) {
    if (other.out_of_line()) {
      other.step_.depth = 0;
    }
  }
  Move& operator=(Move&& other) noexcept {
    if (this != &other) {
      if (out_of_line()) {
        delete[] block();
      }
      step_ = other.step_;
      data_ = other.data_;
      if (other.out_of_line()) {
        other.step_.depth = 0;
      }
    }
    return *this;
  }
  ~Move() {
    if (out_of_line()) {
      delete[] block();
    }
  }

  const Step& step() const { return step_; }
  // Calls `each` with every move from the root, first move first.
  template <class Each>
  void for_each_move(Each each) const {
    const std::uint8_t* byte = moves();
    for (std::size_t k = 0, n = step_.depth; k < n; k += moves_per_byte, ++byte) {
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
  static constexpr std::size_t inline_bytes = 16;
  static constexpr std::size_t inline_moves = inline_bytes * moves_per_byte;
  static_assert(sizeof(std::uint8_t*) <= inline_bytes, "a block's address fits where moves go");

  Move() = default;
  // The bytes that hold `depth` moves.
  static std::size_t bytes_for(std::uint32_t depth) {
    return (std::size_t{depth} + moves_per_byte - 1) / moves_per_byte;
  }
  bool out_of_line() const { return step_.depth > inline_moves; }
  const std::uint8_t* moves() const { return out_of_line() ? block() : data_.data(); }
  // The block of an out-of-line node, whose address its data holds.
  std::uint8_t* block() const {
    std::uint8_t* address = nullptr;
    std::memcpy(&address, data_.data(), sizeof address);
    return address;
  }
  void set_block(std::uint8_t* address) { std::memcpy(data_.data(), &address, sizeof address); }
  Step step_;
  // The moves, in the node itself up to `inline_moves`; past that, the address of a block of
  // them that the node owns.
  std::array<std::uint8_t, inline_bytes> data_{};
};
// Two nodes to a 64-byte cache line: the open list keeps its nodes side by side.
static_assert(sizeof(Move) == 32, "a node is half a cache line");

}  // namespace slidon
