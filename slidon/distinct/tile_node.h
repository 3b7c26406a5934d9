// The waiting node of a search over boards of distinct tiles (`TileShape`): the board itself,
// one word, and a head word with the score, the estimate and the last move: 12 bytes, so that
// taking a node from the open list replays nothing, and a node holds no path: the visited set
// keeps each expanded board's last move instead.
//
// The head word holds, from the lowest bits up, the last move in 2 bits, the estimate in 9
// and the score (depth + estimate) in 21. The search checks at its start that no board of its
// shape can have an estimate past the field (`fits`), and every child's score before it makes
// the child (`room_for`): a search that would pass `most_score` is given up, and searched again
// with the general nodes, which have no such bound. On shapes of up to 10 cells no search can
// pass it: a node's ancestors are boards expanded once each, fewer than 1,814,400, and its
// estimate is at most 511. Depth is score less estimate; the root, the one node of depth 0,
// has no last move. The score is the top field, so that two nodes are ordered by a shift.
#pragma once

#include <cassert>
#include <cstdint>

#include "slidon/direction.h"

namespace slidon {

template <class Node>
class OpenList;

class TileNode {
 public:
  static constexpr unsigned direction_bits = 2;
  static constexpr unsigned estimate_bits = 9;
  static constexpr unsigned score_shift = direction_bits + estimate_bits;
  static constexpr std::uint32_t most_estimate = (1U << estimate_bits) - 1;
  static constexpr std::uint32_t most_score = (1U << (32 - score_shift)) - 1;
  static_assert(static_cast<unsigned>(Direction::Right) < 1U << direction_bits,
                "a move fits its bits");
  static_assert(most_score == 2'097'151, "21 bits of score above 11 of estimate and move");

  // Whether every board of a search whose estimates are at most `estimate` fits the field.
  static constexpr bool fits(std::uint64_t estimate) { return estimate <= most_estimate; }
  // Whether a node of score `score` fits its field.
  static constexpr bool room_for(std::uint64_t score) { return score <= most_score; }

  // The root, on the board `board`, whose estimate `estimate` fits.
  static TileNode root(std::uint64_t board, std::uint32_t estimate) {
    assert(fits(estimate));
    return TileNode(board, estimate << score_shift | estimate << direction_bits);
  }
  // The child of this node one move deeper, in `direction`, on the board `board`, whose
  // estimate `estimate` fits and whose score has room (`room_for`).
  TileNode child(Direction direction, std::uint32_t estimate, std::uint64_t board) const {
    assert(direction != Direction::Init && fits(estimate));
    const std::uint32_t score = depth() + 1 + estimate;
    assert(room_for(score));
    return TileNode(board, score << score_shift | estimate << direction_bits |
                               static_cast<std::uint32_t>(direction));
  }

  std::uint32_t score() const { return head_ >> score_shift; }
  std::uint32_t estimate() const { return (head_ >> direction_bits) & most_estimate; }
  std::uint32_t depth() const { return score() - estimate(); }
  // The move that made the node; `Init` for the root.
  Direction direction() const {
    return depth() == 0 ? Direction::Init
                        : static_cast<Direction>(head_ & ((1U << direction_bits) - 1));
  }
  std::uint64_t board() const { return std::uint64_t{high_} << 32 | low_; }

  friend bool operator==(const TileNode&, const TileNode&) = default;

 private:
  friend class OpenList<TileNode>;

  // The open list keeps the node as it is: it owns nothing.
  using Words = TileNode;
  Words release() && { return *this; }
  static TileNode adopt(const Words& words) { return words; }
  static TileNode copy_of(const Words& words) { return words; }
  static bool fields_at_most(const Words& a, const Words& b) {
    return a.head_ >> score_shift <= b.head_ >> score_shift;
  }
  static bool scores_at_most(const Words& a, const Words& b) { return fields_at_most(a, b); }
  static bool overflows(const Words&) { return false; }

  TileNode(std::uint64_t board, std::uint32_t head)
      : low_(static_cast<std::uint32_t>(board)),
        high_(static_cast<std::uint32_t>(board >> 32)),
        head_(head) {}

  // The board in two halves, so that the node is aligned to 4 bytes and takes 12.
  std::uint32_t low_;
  std::uint32_t high_;
  std::uint32_t head_;
};
static_assert(sizeof(TileNode) == 12 && alignof(TileNode) == 4, "a board and a head word");

}  // namespace slidon
