// How a search node keeps its moves: two bits each, the first move in the lowest bits of a
// 64-bit word, 32 to a word; and the block in which a node with no room for them keeps its
// depth, its score and its moves. Both node layouts, `Move` and `NarrowMove`, pack their moves
// this way, in their own words and in blocks, so that a rebuild reads them alike.
//
// A block is words of 64 bits: the first holds the depth in its low half and the score in its
// high half, then come the words of moves, the bits past the last move 0. A node owns its block
// alone; copying the node copies the block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "slidon/direction.h"

namespace slidon {

struct MoveBlock {
  static constexpr std::size_t bits_per_move = 2;
  static constexpr std::size_t moves_per_word = 64 / bits_per_move;
  static constexpr unsigned move_mask = (1U << bits_per_move) - 1;
  // The four moves are Up to Right; `Init` is never stored as a move.
  static_assert(static_cast<unsigned>(Direction::Right) <= move_mask, "a move fits in its bits");

  // The words that hold `depth` moves.
  static std::size_t words_for(std::uint32_t depth) {
    return (std::size_t{depth} + moves_per_word - 1) / moves_per_word;
  }
  // Move `k` of a word of moves, k < 32.
  static Direction move_in(std::uint64_t word, std::size_t k) {
    return static_cast<Direction>((word >> (k * bits_per_move)) & move_mask);
  }
  // The bits that put `direction`, not `Init`, as move `k` of a word, k < 32.
  static std::uint64_t bits_of(Direction direction, std::size_t k) {
    return static_cast<std::uint64_t>(direction) << (k * bits_per_move);
  }
  // Calls `each` with the first `count` moves of the words `word(0)`, `word(1)`, ...
  template <class Word, class Each>
  static void for_each(std::size_t count, Word word, Each each) {
    for (std::size_t k = 0; k < count;) {
      std::uint64_t packed = word(k / moves_per_word);
      const std::size_t end = count - k < moves_per_word ? count : k + moves_per_word;
      for (; k < end; ++k, packed >>= bits_per_move) {
        each(static_cast<Direction>(packed & move_mask));
      }
    }
  }

  // The last of the first `depth` moves of the words `word(0)`, `word(1)`, ...; `Init` for none.
  template <class Word>
  static Direction last(std::uint32_t depth, Word word) {
    if (depth == 0) {
      return Direction::Init;
    }
    const std::uint32_t k = depth - 1;
    return move_in(word(k / moves_per_word), k % moves_per_word);
  }
  // The first `depth` moves of the words `word(0)`, `word(1)`, ..., first move first.
  template <class Word>
  static std::vector<Direction> path(std::uint32_t depth, Word word) {
    std::vector<Direction> directions;
    directions.reserve(depth);
    for_each(depth, word, [&](Direction direction) { directions.push_back(direction); });
    return directions;
  }

  // A new block for a node of `depth` moves and score `score`, its moves all 0.
  static std::uint64_t* make(std::uint32_t depth, std::uint32_t score);
  // A new block for the child, in `direction` and with score `score`, of a node of `depth`
  // moves whose words of moves are `word(0)`, `word(1)`, ...
  template <class Word>
  static std::uint64_t* extended(std::uint32_t depth, Word word, Direction direction,
                                 std::uint32_t score) {
    std::uint64_t* block = make(depth + 1, score);
    for (std::size_t w = 0; w < words_for(depth); ++w) {
      block[1 + w] = word(w);
    }
    block[1 + depth / moves_per_word] |= bits_of(direction, depth % moves_per_word);
    return block;
  }
  // A new block with the depth, the score and the moves of `block`.
  static std::uint64_t* copied(const std::uint64_t* block);
  // Whether two blocks hold the same depth, score and moves.
  static bool same(const std::uint64_t* a, const std::uint64_t* b);
  static void free(const std::uint64_t* block) { delete[] block; }

  static std::uint32_t depth(const std::uint64_t* block) {
    return static_cast<std::uint32_t>(block[0]);
  }
  static std::uint32_t score(const std::uint64_t* block) {
    return static_cast<std::uint32_t>(block[0] >> 32);
  }
  // Word of moves `w`, moves w * 32 onwards.
  static std::uint64_t word(const std::uint64_t* block, std::size_t w) { return block[1 + w]; }
};

}  // namespace slidon
