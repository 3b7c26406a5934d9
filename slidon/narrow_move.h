// The search node in 20 bytes, for searches whose scores stay small: the same node as `Move`,
// with the same operations, in a narrower layout. The open list holds about 0.87 waiting nodes
// for each board a large search expands, so four bytes a node are about three and a half bytes
// of memory a board.
//
// Five 32-bit words, alignment 4: the head word holds the score in its low 16 bits, the depth
// in the byte above and moves 64 to 67 in the top byte; the four words after it hold moves 0 to
// 63, sixteen to a word, the first move lowest, so that words 1 and 2, and 3 and 4, read as the
// 64-bit words of moves that `MoveBlock` packs. Up to 68 moves are kept inline; a node whose
// depth byte is 255 owns a block (`MoveBlock`) that holds its depth, its full score and its
// moves, and keeps the block's address in words 1 and 2.
//
// The score field holds every score below 65535 exactly. A node whose score is 65535 or more,
// 32-bit scores wrapping as `Move`'s do, keeps its moves in a block whatever its depth, and
// its field holds 65535; two nodes whose fields both hold 65535 compare their blocks' scores.
// So the node ranks exactly as `Move` does at any score, and a search whose estimates stay
// below 65535 - 68 (`fits`) makes no such nodes: there the blocks are for depths past 68 alone.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "slidon/direction.h"
#include "slidon/move_block.h"

namespace slidon {

template <class Node>
class OpenList;

class NarrowMove {
 public:
  // The most moves a node keeps in its own words; deeper nodes keep theirs in a block.
  static constexpr std::size_t inline_moves = 4 * 16 + 4;
  // The score field's mark of a score too large for it, kept in the node's block.
  static constexpr std::uint32_t saturated = 0xFFFF;
  // Whether a search whose estimates are at most `estimate` keeps every node of depth up to
  // `inline_moves` in its own words: its scores then stay below `saturated`.
  static constexpr bool fits(std::uint64_t estimate) {
    return estimate + inline_moves < saturated;
  }

  // The root of a search whose start board has the estimate `estimate`.
  static NarrowMove root(std::uint32_t estimate);
  // The child of this node one move deeper, in `direction`, whose board has the estimate
  // `estimate`.
  NarrowMove child(Direction direction, std::uint32_t estimate) const {
    assert(direction != Direction::Init);
    const std::uint32_t depth = this->depth();
    const std::uint32_t score = depth + 1 + estimate;
    if (out_of_line() || depth == inline_moves || score >= saturated) {
      return child_in_block(direction, estimate);
    }
    // The parent's moves are inline too, and the bits past them are 0.
    NarrowMove child;
    child.words_ = words_;
    child.head_ = (head_ & head_moves_mask) | (depth + 1) << depth_shift | score;
    if (depth < word_moves * words_.size()) {
      child.words_[depth / word_moves] |=
          static_cast<std::uint32_t>(MoveBlock::bits_of(direction, depth % word_moves));
    } else {
      child.head_ |= static_cast<std::uint32_t>(
          MoveBlock::bits_of(direction, depth - word_moves * words_.size()) << head_moves_shift);
    }
    return child;
  }

  // A copy of an inline node is its 20 bytes; that of a deeper node has a block of its own.
  NarrowMove(const NarrowMove& other) : head_(other.head_), words_(other.words_) {
    if (out_of_line()) {
      set_block(words_, MoveBlock::copied(block()));
    }
  }
  NarrowMove& operator=(const NarrowMove& other);
  // A move copies the 20 bytes, and a node whose block was taken no longer owns it; a node
  // moved from may only be assigned to or destroyed.
  NarrowMove(NarrowMove&& other) noexcept : head_(other.head_), words_(other.words_) {
    other.head_ = 0;
  }
  NarrowMove& operator=(NarrowMove&& other) noexcept {
    if (this != &other) {
      if (out_of_line()) {
        MoveBlock::free(block());
      }
      head_ = other.head_;
      words_ = other.words_;
      other.head_ = 0;
    }
    return *this;
  }
  ~NarrowMove() {
    if (out_of_line()) {
      MoveBlock::free(block());
    }
  }

  // depth + estimate, wrapping at 32 bits; a smaller score ranks higher.
  std::uint32_t score() const {
    const std::uint32_t field = head_ & score_mask;
    return field == saturated ? MoveBlock::score(block()) : field;
  }
  // The moves from the root.
  std::uint32_t depth() const {
    return out_of_line() ? MoveBlock::depth(block()) : (head_ >> depth_shift) & depth_mask;
  }
  // The heuristic of the node's board, fixed when the node is made.
  std::uint32_t estimate() const { return score() - depth(); }
  // The move that made the node; `Init` for the root.
  Direction direction() const;

  // Calls `each` with every move from the root, first move first.
  template <class Each>
  void for_each_move(Each each) const {
    MoveBlock::for_each(depth(), [this](std::size_t w) { return word(w); }, each);
  }
  // All the moves from the root, first move first.
  std::vector<Direction> path() const;

  // The same score and the same moves. Two inline nodes are equal when their words are; so
  // are two deep ones with the same block, and others with the same head compare their blocks.
  friend bool operator==(const NarrowMove& a, const NarrowMove& b) {
    return a.head_ == b.head_ &&
           (a.words_ == b.words_ || (a.out_of_line() && MoveBlock::same(a.block(), b.block())));
  }

 private:
  friend class OpenList<NarrowMove>;

  // A node's words as they lie, for the open list alone (a friend), as `Move::Words` are: a
  // node released hands its block over with its words, `adopt` makes a node that owns it
  // again, and `copy_of` copies the block first.
  struct Words {
    std::uint32_t head;
    std::array<std::uint32_t, 4> moves;
  };
  Words release() && {
    const Words words{head_, words_};
    head_ = 0;
    return words;
  }
  static NarrowMove adopt(const Words& words) {
    NarrowMove node;
    node.head_ = words.head;
    node.words_ = words.moves;
    return node;
  }
  static NarrowMove copy_of(Words words) {
    // A deep node's block is copied before any node holds the words, so that running out of
    // memory here leaves the list's node the block's only owner.
    if ((words.head >> depth_shift & depth_mask) == in_block) {
      set_block(words.moves, MoveBlock::copied(block_of(words.moves)));
    }
    return adopt(words);
  }
  // Whether the node of `a` scores no more than that of `b`: it ranks as high or higher. Only
  // when both fields are saturated are the blocks' scores read.
  static bool scores_at_most(const Words& a, const Words& b) {
    const std::uint32_t x = a.head & score_mask;
    const std::uint32_t y = b.head & score_mask;
    if ((x & y) == saturated) [[unlikely]] {
      return MoveBlock::score(block_of(a.moves)) <= MoveBlock::score(block_of(b.moves));
    }
    return x <= y;
  }

  static constexpr std::uint32_t score_mask = 0xFFFF;
  static constexpr unsigned depth_shift = 16;
  static constexpr std::uint32_t depth_mask = 0xFF;
  // The depth byte of a node whose moves are in a block.
  static constexpr std::uint32_t in_block = depth_mask;
  static constexpr unsigned head_moves_shift = 24;
  static constexpr std::uint32_t head_moves_mask = 0xFF00'0000;
  // The moves of a word after the head, and those of the head's top byte.
  static constexpr std::size_t word_moves = 32 / MoveBlock::bits_per_move;
  static constexpr std::size_t head_moves = (32 - head_moves_shift) / MoveBlock::bits_per_move;
  static_assert(saturated == score_mask && score_mask < 1U << depth_shift &&
                    depth_shift + 8 == head_moves_shift,
                "the score, the depth and the head's moves each have their own bits");
  static_assert(inline_moves == 4 * word_moves + head_moves, "68 moves: four words and a byte");
  static_assert(inline_moves < in_block, "an inline depth is never taken for the block's mark");
  static_assert(sizeof(std::uint64_t*) <= 2 * sizeof(std::uint32_t),
                "a block's address fits the first two words of moves");

  NarrowMove() = default;
  // The child of a node in a block, of `inline_moves` moves, or whose score is saturated.
  NarrowMove child_in_block(Direction direction, std::uint32_t estimate) const;
  bool out_of_line() const { return (head_ >> depth_shift & depth_mask) == in_block; }
  // The word of moves `w`, moves w * 32 onwards, first move lowest.
  std::uint64_t word(std::size_t w) const {
    if (out_of_line()) {
      return MoveBlock::word(block(), w);
    }
    if (w < 2) {
      return std::uint64_t{words_[2 * w]} | std::uint64_t{words_[2 * w + 1]} << 32;
    }
    return head_ >> head_moves_shift;
  }
  // The block of an out-of-line node, whose address its first two words of moves hold.
  static std::uint64_t* block_of(const std::array<std::uint32_t, 4>& words) {
    std::uint64_t* address = nullptr;
    std::memcpy(&address, words.data(), sizeof address);
    return address;
  }
  static void set_block(std::array<std::uint32_t, 4>& words, std::uint64_t* address) {
    std::memcpy(words.data(), &address, sizeof address);
  }
  std::uint64_t* block() const { return block_of(words_); }

  // The score field, the depth or `in_block`, and moves 64 to 67, from the lowest bits up.
  std::uint32_t head_ = 0;
  // Moves 0 to 63, or the address of a block that the node owns.
  std::array<std::uint32_t, 4> words_{};

  static_assert(sizeof(Words) == 20 && alignof(Words) == 4, "a node's words are the node");
};
// The head at offset 0, then the moves, with no padding: 20 bytes, 4 apart.
static_assert(sizeof(NarrowMove) == 20 && alignof(NarrowMove) == 4,
              "a node is its head word and four words of moves");

}  // namespace slidon
