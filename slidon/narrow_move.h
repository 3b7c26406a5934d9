// The search node in 20 bytes, for searches whose scores stay small: the same node as `Move`,
// with the same operations, in a narrower layout. The open list holds about 0.87 waiting nodes
// for each board a large search expands, so four bytes a node are about three and a half bytes
// of memory a board.
//
// Five 32-bit words, alignment 4: the head word holds the score in its low 16 bits, moves 64
// to 67 in the byte above and the depth in the top byte, which a shift reads alone; the four
// words after it hold moves 0 to 63, sixteen to a word, the first move lowest, so that words 1
// and 2, and 3 and 4, read as the 64-bit words of moves that `MoveBlock` packs. Up to 68
// moves are kept inline; a node whose depth byte is 255 owns a block (`MoveBlock`) that holds
// its depth, its full score and its moves, and keeps the block's address in words 1 and 2.
//
// The score field holds every score below 65535 exactly. A node whose score is 65535 or more,
// 32-bit scores wrapping as `Move`'s do, keeps its moves in a block whatever its depth, and
// its field holds 65535; two nodes whose fields both hold 65535 compare their blocks' scores.
// So the node ranks exactly as `Move` does at any score, and a search whose estimates stay
// below 65535 - 68 (`fits`) makes no such nodes: there the blocks are for depths past 68 alone,
// and the open list orders its nodes by their fields (`overflows`).
#pragma once

#include <array>
#include <bit>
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
  static constexpr bool fits(std::uint64_t estimate) { return estimate + inline_moves < saturated; }

  // The root of a search whose start board has the estimate `estimate`.
  static NarrowMove root(std::uint32_t estimate);
  // The child of this node one move deeper, in `direction`, whose board has the estimate
  // `estimate`.
  NarrowMove child(Direction direction, std::uint32_t estimate) const {
    assert(direction != Direction::Init);
    // The depth byte of a node in a block is past `inline_moves` too.
    const std::uint32_t depth = head_ >> depth_shift;
    const std::uint32_t score = depth + 1 + estimate;
    if (depth >= inline_moves || score >= saturated) {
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
      set_block(words_.data(), MoveBlock::copied(block()));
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
    return out_of_line() ? MoveBlock::score(block()) : head_ & score_mask;
  }
  // The moves from the root.
  std::uint32_t depth() const {
    return out_of_line() ? MoveBlock::depth(block()) : head_ >> depth_shift;
  }
  // The heuristic of the node's board, fixed when the node is made.
  std::uint32_t estimate() const {
    if (out_of_line()) {
      return MoveBlock::score(block()) - MoveBlock::depth(block());
    }
    return (head_ & score_mask) - (head_ >> depth_shift);
  }
  // The move that made the node; `Init` for the root.
  Direction direction() const;

  // Calls `each` with every move from the root, first move first.
  template <class Each>
  void for_each_move(Each each) const {
    MoveBlock::for_each(
        depth(), [this](std::size_t w) { return word(w); }, each);
  }
  // All the moves from the root, first move first.
  std::vector<Direction> path() const;

  // The same score and the same moves. Two inline nodes are equal when their words are; so
  // are two deep ones with the same block, and others with the same head compare their blocks.
  friend bool operator==(const NarrowMove& a, const NarrowMove& b) {
    return a.head_ == b.head_ &&
           ((a.inline_word(0) == b.inline_word(0) && a.inline_word(1) == b.inline_word(1)) ||
            (a.out_of_line() && MoveBlock::same(a.block(), b.block())));
  }

 private:
  friend class OpenList<NarrowMove>;

  // A node's words as they lie, for the open list alone (a friend), as `Move::Words` are: a
  // node released hands its block over with its words, `adopt` makes a node that owns it
  // again, and `copy_of` copies the block first.
  // The words of moves are kept as bytes, which the compiler moves as one block of 16.
  struct Words {
    std::uint32_t head;
    std::array<unsigned char, 16> moves;
  };
  Words release() && {
    Words words{head_, {}};
    std::memcpy(words.moves.data(), words_.data(), sizeof words.moves);
    head_ = 0;
    return words;
  }
  static NarrowMove adopt(const Words& words) {
    NarrowMove node;
    node.head_ = words.head;
    std::memcpy(node.words_.data(), words.moves.data(), sizeof node.words_);
    return node;
  }
  static NarrowMove copy_of(Words words) {
    // A deep node's block is copied before any node holds the words, so that running out of
    // memory here leaves the list's node the block's only owner.
    if (in_block_head(words.head)) {
      set_block(words.moves.data(), MoveBlock::copied(block_of(words.moves.data())));
    }
    return adopt(words);
  }
  // Whether the node of `a` scores no more than that of `b`: it ranks as high or higher. Only
  // when both fields are saturated are the blocks' scores read.
  static bool scores_at_most(const Words& a, const Words& b) {
    const std::uint32_t x = a.head & score_mask;
    const std::uint32_t y = b.head & score_mask;
    if (x == saturated) [[unlikely]] {
      // Below the mark, `b` scores less; at it, `b` is in a block too.
      return y == saturated && MoveBlock::score(block_of(a.moves.data())) <=
                                   MoveBlock::score(block_of(b.moves.data()));
    }
    return x <= y;
  }
  // The same, by the score fields alone: exact when neither node `overflows`.
  static bool fields_at_most(const Words& a, const Words& b) {
    return (a.head & score_mask) <= (b.head & score_mask);
  }
  // Whether the node's score is past its field, so that it is ordered by `scores_at_most` alone.
  static bool overflows(const Words& words) { return (words.head & score_mask) == saturated; }

  static constexpr std::uint32_t score_mask = 0xFFFF;
  static constexpr unsigned head_moves_shift = 16;
  static constexpr std::uint32_t head_moves_mask = 0x00FF'0000;
  static constexpr unsigned depth_shift = 24;
  // The depth byte of a node whose moves are in a block.
  static constexpr std::uint32_t in_block = 0xFF;
  // The moves of a word after the head, and those of the head's top byte.
  static constexpr std::size_t word_moves = 32 / MoveBlock::bits_per_move;
  static constexpr std::size_t head_moves =
      (depth_shift - head_moves_shift) / MoveBlock::bits_per_move;
  static_assert(saturated == score_mask && score_mask + 1 == 1U << head_moves_shift &&
                    head_moves_mask >> head_moves_shift == 0xFF && depth_shift == 32 - 8,
                "the score, the head's moves and the depth each have their own bits");
  static_assert(inline_moves == 4 * word_moves + head_moves, "68 moves: four words and a byte");
  static_assert(inline_moves < in_block, "an inline depth is never taken for the block's mark");
  static_assert(sizeof(std::uint64_t*) <= 2 * sizeof(std::uint32_t),
                "a block's address fits the first two words of moves");

  NarrowMove() = default;
  // The child of a node in a block, of `inline_moves` moves, or whose score is saturated.
  NarrowMove child_in_block(Direction direction, std::uint32_t estimate) const;
  // Whether a node of head word `head` is in a block: its depth byte is `in_block`.
  static bool in_block_head(std::uint32_t head) { return head >= in_block << depth_shift; }
  bool out_of_line() const { return in_block_head(head_); }
  // The word of moves `w`, moves w * 32 onwards, first move lowest.
  std::uint64_t word(std::size_t w) const {
    if (out_of_line()) {
      return MoveBlock::word(block(), w);
    }
    return w < 2 ? inline_word(w) : (head_ & head_moves_mask) >> head_moves_shift;
  }
  // Words 2w and 2w + 1 of moves, w < 2, as the 64-bit word they make, the first one low.
  static_assert(std::endian::native == std::endian::little, "two words of moves read as one");
  std::uint64_t inline_word(std::size_t w) const {
    std::uint64_t word = 0;
    std::memcpy(&word, words_.data() + 2 * w, sizeof word);
    return word;
  }
  // The block of an out-of-line node, whose address its first two words of moves, at `words`,
  // hold.
  static std::uint64_t* block_of(const void* words) {
    std::uint64_t* address = nullptr;
    std::memcpy(&address, words, sizeof address);
    return address;
  }
  static void set_block(void* words, std::uint64_t* address) {
    std::memcpy(words, &address, sizeof address);
  }
  std::uint64_t* block() const { return block_of(words_.data()); }

  // The score field, moves 64 to 67, and the depth or `in_block`, from the lowest bits up.
  std::uint32_t head_ = 0;
  // Moves 0 to 63, or the address of a block that the node owns.
  std::array<std::uint32_t, 4> words_{};

  static_assert(sizeof(Words) == 20 && alignof(Words) == 4, "a node's words are the node");
};
// The head at offset 0, then the moves, with no padding: 20 bytes, 4 apart.
static_assert(sizeof(NarrowMove) == 20 && alignof(NarrowMove) == 4,
              "a node is its head word and four words of moves");

}  // namespace slidon
