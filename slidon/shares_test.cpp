#include "slidon/shares.h"

#include <gtest/gtest.h>

#include <vector>

#include "slidon/test_boards.h"

namespace {

using slidon::Board;
using slidon::BoardView;
using slidon::Cell;
using slidon::Shares;
using slidon::test::board;
using slidon::test::board_of;

TEST(Shares, AreEachCellsDistanceToGoalWhetherTabledOrNot) {
  // A table needs (largest number + 1) entries a place; 4096 in all is the most.
  struct Case {
    const char* name;
    Board board;
    bool tabled;
  };
  std::vector<std::vector<std::uint32_t>> at_most = {{0, 1, 2, 3}, {4, 5, 6, 7}};
  at_most[1][3] = 511;  // 512 numbers at 8 places: 4096 entries
  std::vector<std::vector<std::uint32_t>> one_past = at_most;
  one_past[1][3] = 512;
  const std::vector<Case> cases = {
      {"3 by 3", board({{8, 6, 7}, {2, 5, 4}, {3, 0, 1}}), true},
      {"ragged, with several holes", board({{1, 0, 3}, {4, 0}, {5, 6, 7}, {8}}), true},
      {"4096 entries", board_of(at_most), true},
      {"4097 entries and more", board_of(one_past), false},
      {"numbers near the top", board({{4294967295U, 0, 3}, {4000000000U, 0, 2}}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Shares shares(c.board);
    EXPECT_EQ(shares.tabled(), c.tabled);
    const BoardView view(c.board);
    for (std::size_t i = 0; i < view.row_count(); ++i) {
      for (std::size_t j = 0; j < view.row(i).size(); ++j) {
        const slidon::Place place{{static_cast<std::ptrdiff_t>(i), static_cast<std::ptrdiff_t>(j)},
                                  view.index(i, j)};
        // Every cell of the board, at every place.
        for (const Cell cell : view.cells()) {
          ASSERT_EQ(shares.of(cell, place), slidon::distance_to_goal(view, cell, i, j))
              << cell.number() << " at " << i << ", " << j;
        }
      }
    }
  }
}

TEST(Shares, ABoardWithoutAnEstimateHasNoTable) {
  // The search reports such a board before it asks for a share: making the shares must not
  // divide by its empty first row.
  EXPECT_FALSE(Shares(Board()).tabled());
  EXPECT_FALSE(Shares(board({{}, {1, 0}})).tabled());
}

}  // namespace
