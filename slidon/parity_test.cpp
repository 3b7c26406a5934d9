#include "slidon/parity.h"

#include <gtest/gtest.h>

#include <vector>

#include "slidon/test_boards.h"

namespace {

using slidon::testing::board;

TEST(Parity, InversionsHolePlaceAndVerdict) {
  struct Case {
    slidon::Board board;
    std::uint32_t inversions;
    std::uint32_t hole;
    bool solvable;
  };
  const std::vector<Case> cases = {
      {board({{1, 2, 3}, {4, 6, 8}, {7, 5, 0}}), 4, 9, true},
      {board({{1, 2, 3}, {4, 5, 6}, {7, 0, 8}}), 1, 8, true},  // the hole, read as 10, before 8
      {board({{1, 2, 3}, {4, 5, 6}, {8, 7, 0}}), 1, 9, false},
      {board({{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}), 8, 1, true},
      {board({{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}), 0, 9, true},
      {slidon::Board(), 0, 0, false},
      {board({{2, 1, 3}, {4, 5, 6}, {7, 8, 9}}), 1, 0, true},  // no hole
      {board({{0, 1}, {0, 2}}), 3, 3, false},    // the later hole counts; two holes never do
      {board({{1, 2, 3}, {4, 0}}), 0, 5, true},  // ragged rows joined
      {board({{5, 6, 4}, {3, 7, 2}, {0, 1, 8}}), 18, 7, true},
  };
  for (const auto& c : cases) {
    const auto result = slidon::parity(c.board);
    EXPECT_EQ(result.inversions, c.inversions) << hash(c.board);
    EXPECT_EQ(result.hole, c.hole) << hash(c.board);
    EXPECT_EQ(result.solvable(), c.solvable) << hash(c.board);
  }
}

}  // namespace
