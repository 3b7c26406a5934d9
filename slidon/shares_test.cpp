#include "slidon/shares.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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

TEST(Shares, MostEstimateBoundsEveryArrangementOfTheCells) {
  // Each cell's largest share at any place, added up: on a 2 by 2 board every cell's goal is a
  // corner, 2 moves from the farthest place, and the board turned half round has all four
  // there; a 4 by 4 board's corners, edges and centres are 6, 5 and 4 moves from theirs.
  struct Case {
    const char* name;
    Board board;
    std::uint64_t most;
  };
  const std::vector<Case> cases = {
      {"2 by 2", board({{1, 2}, {3, 0}}), 8},
      {"4 by 4", board({{9, 8, 5, 11}, {13, 4, 6, 15}, {0, 10, 3, 12}, {14, 1, 2, 7}}),
       4 * 6 + 8 * 5 + 4 * 4},
      {"no first row", board({{}, {1, 0}}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shares(c.board).most_estimate(), c.most);
  }
  EXPECT_EQ(slidon::heuristic(board({{0, 3}, {2, 1}})), 8U);

  // Every arrangement of a 3 by 3 board's cells, and of a 2 by 3 one with large numbers whose
  // shares are worked out rather than tabled, has an estimate within the bound.
  struct Bounded {
    Board start;
    std::size_t columns;
  };
  for (const Bounded& b : {Bounded{board({{8, 6, 7}, {2, 5, 4}, {3, 0, 1}}), 3},
                           Bounded{board({{70000, 0, 3}, {9000, 1, 2}}), 3}}) {
    SCOPED_TRACE(slidon::hash(b.start));
    const std::uint64_t most = Shares(b.start).most_estimate();
    std::vector<std::uint32_t> numbers;
    for (const Cell cell : BoardView(b.start).cells()) {
      numbers.push_back(cell.number());
    }
    std::sort(numbers.begin(), numbers.end());
    std::uint64_t largest = 0;
    do {
      std::vector<std::vector<std::uint32_t>> rows;
      for (std::size_t i = 0; i < numbers.size(); i += b.columns) {
        rows.emplace_back(numbers.begin() + static_cast<std::ptrdiff_t>(i),
                          numbers.begin() + static_cast<std::ptrdiff_t>(i + b.columns));
      }
      largest = std::max<std::uint64_t>(largest, slidon::heuristic(board_of(rows)));
    } while (std::next_permutation(numbers.begin(), numbers.end()));
    EXPECT_LE(largest, most);
  }
}

}  // namespace
