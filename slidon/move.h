// The search node: its score, its depth and its own record of the moves that led to it from
// the root, and nothing else. It holds no board: the search rebuilds a node's board by
// replaying its moves on the start board, and the rebuild also tells the tile that the last
// move slid.
//
// A node is 24 bytes, three words, and shares nothing with other nodes: the score, then a
// word whose low byte is the depth, then the moves at two bits each, the first move in the
// low bits: 32 in each of the two last words and 12 more above the depth byte. Up to 76
// moves are kept in the node itself, so that making, copying and moving the nodes of a
// search asks for no memory; a deeper node owns a block elsewhere that holds its depth and
// its moves (`MoveBlock`), and copying it copies the block. Being whole words, with no byte
// fields, lets the compiler keep in registers what the open list's moves of nodes would
// otherwise make it read again. Searches whose scores stay small use the same node in 20
// bytes (`NarrowMove`).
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

class Move {
 public:
  // The most moves a node keeps in its own words; deeper nodes keep theirs in a block.
  static constexpr std::size_t inline_moves =
      2 * MoveBlock::moves_per_word + (32 - 8) / MoveBlock::bits_per_move;

  // The root of a search whose start board has the estimate `estimate`.
  static Move root(std::uint32_t estimate);
  // The child of this node one move deeper, in `direction`, whose board has the estimate
  // `estimate`.
  Move child(Direction direction, std::uint32_t estimate) const {
    const std::uint32_t depth = this->depth();
    if (depth + 1 > inline_moves) {
      return child_in_block(direction, estimate);
    }
    // The parent's moves are inline too, and the bits past them are 0.
    assert(direction != Direction::Init);
    Move child;
    child.score_ = depth + 1 + estimate;
    child.words_ = words_;
    child.head_ = (head_ & ~depth_mask) | (depth + 1);
    if (depth < words_.size() * moves_per_word) {
      child.words_[depth / moves_per_word] |= MoveBlock::bits_of(direction, depth % moves_per_word);
    } else {
      child.head_ |= static_cast<std::uint32_t>(
          MoveBlock::bits_of(direction, depth - words_.size() * moves_per_word) << 8);
    }
    return child;
  }

  // A copy of an inline node is its 24 bytes; that of a deeper node has a block of its own.
  Move(const Move& other) : score_(other.score_), head_(other.head_), words_(other.words_) {
    if (out_of_line()) {
      set_block(words_, MoveBlock::copied(block()));
    }
  }
  Move& operator=(const Move& other);
  // A move copies the 24 bytes, and a node whose block was taken no longer owns it; a node
  // moved from may only be assigned to or destroyed. The heap moves nodes all the time, so
  // these stay inline.
  Move(Move&& other) noexcept : score_(other.score_), head_(other.head_), words_(other.words_) {
    other.head_ = 0;
  }
  Move& operator=(Move&& other) noexcept {
    if (this != &other) {
      if (out_of_line()) {
        MoveBlock::free(block());
      }
      score_ = other.score_;
      head_ = other.head_;
      words_ = other.words_;
      other.head_ = 0;
    }
    return *this;
  }
  ~Move() {
    if (out_of_line()) {
      MoveBlock::free(block());
    }
  }

  // depth + estimate, wrapping at 32 bits; a smaller score ranks higher.
  std::uint32_t score() const { return score_; }
  // The moves from the root.
  std::uint32_t depth() const {
    return out_of_line() ? MoveBlock::depth(block()) : head_ & depth_mask;
  }
  // The heuristic of the node's board, fixed when the node is made.
  std::uint32_t estimate() const { return score_ - depth(); }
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
  // are two deep ones with the same block, and others with the same depth byte compare their
  // blocks.
  friend bool operator==(const Move& a, const Move& b) {
    return a.score_ == b.score_ && a.head_ == b.head_ &&
           ((a.words_[0] == b.words_[0] && a.words_[1] == b.words_[1]) ||
            (a.out_of_line() && MoveBlock::same(a.block(), b.block())));
  }

 private:
  friend class OpenList<Move>;

  // A node's three words as they lie, for the open list alone (a friend), which keeps its
  // nodes as plain words and moves them without asking whose block is whose. `release` hands the
  // words over with the block the node owns, if any, and leaves the node as one moved from; `adopt`
  // makes a node of them again, which owns the block once more. Words released are adopted once, or
  // copied by `copy_of`, which leaves them as they are.
  struct Words {
    std::uint32_t score;
    std::uint32_t head;
    std::array<std::uint64_t, 2> moves;
  };
  Words release() && {
    const Words words{score_, head_, words_};
    head_ = 0;
    return words;
  }
  static Move adopt(const Words& words) {
    Move node;
    node.score_ = words.score;
    node.head_ = words.head;
    node.words_ = words.moves;
    return node;
  }
  static Move copy_of(Words words) {
    // A deep node's block is copied before any node holds the words, so that running out of
    // memory here leaves the list's node the block's only owner.
    if ((words.head & depth_mask) == in_block) {
      set_block(words.moves, MoveBlock::copied(block_of(words.moves)));
    }
    return adopt(words);
  }
  // Whether the node of `a` scores no more than that of `b`: it ranks as high or higher.
  static bool scores_at_most(const Words& a, const Words& b) { return a.score <= b.score; }
  // The same: the score field is the whole score, which never overflows it.
  static bool fields_at_most(const Words& a, const Words& b) { return a.score <= b.score; }
  static constexpr bool overflows(const Words&) { return false; }

  static constexpr std::size_t bits_per_move = MoveBlock::bits_per_move;
  static constexpr std::size_t moves_per_word = MoveBlock::moves_per_word;
  static constexpr std::uint32_t depth_mask = 0xFF;
  // The moves above the depth byte, after the two words.
  static constexpr std::size_t head_moves = (32 - 8) / bits_per_move;
  static_assert(inline_moves == 2 * moves_per_word + head_moves, "76 moves: 32, 32 and 12");
  // The depth byte of a node whose moves are in a block.
  static constexpr std::uint32_t in_block = depth_mask;
  static_assert(inline_moves < in_block, "an inline depth is never taken for the block's mark");
  static_assert(sizeof(std::uint64_t*) <= sizeof(std::uint64_t),
                "a block's address fits the first word of moves");

  Move() = default;
  // The child of a node of `inline_moves` moves or more, whose moves go to a block.
  Move child_in_block(Direction direction, std::uint32_t estimate) const;
  bool out_of_line() const { return (head_ & depth_mask) == in_block; }
  // The word of moves `w`, moves w * 32 onwards, first move lowest.
  std::uint64_t word(std::size_t w) const {
    if (out_of_line()) {
      return MoveBlock::word(block(), w);
    }
    return w < words_.size() ? words_[w] : head_ >> 8;
  }
  // The block of an out-of-line node, whose address its first word of moves holds.
  static std::uint64_t* block_of(const std::array<std::uint64_t, 2>& words) {
    std::uint64_t* address = nullptr;
    std::memcpy(&address, words.data(), sizeof address);
    return address;
  }
  static void set_block(std::array<std::uint64_t, 2>& words, std::uint64_t* address) {
    std::memcpy(words.data(), &address, sizeof address);
  }
  std::uint64_t* block() const { return block_of(words_); }

  std::uint32_t score_ = 0;
  // The depth, or `in_block`, in the low byte; above it the moves past the two words.
  std::uint32_t head_ = 0;
  // The first 64 moves, or the address of a block that the node owns.
  std::array<std::uint64_t, 2> words_{};

  static_assert(sizeof(Words) == 24, "a node's words are the node");
};
// The score at offset 0, then the depth, then the moves, with no padding: the open list keeps
// its nodes side by side, and a smaller node is a smaller list.
static_assert(sizeof(Move) == 24, "a node is its score, its depth word and two words of moves");

}  // namespace slidon
