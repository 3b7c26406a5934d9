#include "slidon/board_key.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slidon/test_boards.h"

namespace {

using slidon::Board;
using slidon::BoardKey;
using slidon::BoardView;
using slidon::PackedKey;
using Kind = BoardKey::Kind;
using slidon::test::board;

// The board's key packed as the format's own writer packs it.
PackedKey packed(BoardView board) {
  PackedKey key;
  slidon::pack_key(board, key);
  return key;
}

// `board` with the cells at indices a and b exchanged.
Board exchanged(const Board& board, std::size_t a, std::size_t b) {
  std::vector<slidon::Cell> cells(BoardView(board).cells().begin(), BoardView(board).cells().end());
  std::swap(cells[a], cells[b]);
  const auto ends = BoardView(board).row_ends();
  return {{ends.begin(), ends.end()}, std::move(cells)};
}

TEST(BoardKey, EachKindGivesTheExchangedBoardsKey) {
  // One character a cell up to 16 cells; then characters that move between the two cells,
  // up to 31 of them; then keys that the board's owner packs. Each at its limit and one past.
  struct Case {
    const char* name;
    Board board;
    Kind kind;
  };
  const std::vector<Case> cases = {
      {"3 by 3", board({{8, 6, 7}, {2, 5, 4}, {3, 0, 1}}), Kind::one_code_a_cell},
      {"16 cells of one character", board({{1, 2, 3, 4, 5, 6, 7, 8}, {9, 0, 1, 2, 3, 4, 5, 6}}),
       Kind::one_code_a_cell},
      {"17 cells of one character", board({{1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2, 3, 4, 5, 6, 7}}),
       Kind::exchanged},
      {"a number of two characters", board({{1, 2, 3}, {4, 0, 6}, {7, 8, 10}}), Kind::exchanged},
      {"4 by 4", board({{2, 5, 7, 3}, {6, 8, 13, 1}, {10, 4, 0, 15}, {9, 12, 14, 11}}),
       Kind::exchanged},
      {"31 characters",
       board({{6, 1, 2, 4}, {11, 7, 3, 9, 10}, {13, 8, 22}, {18, 21, 12}, {16, 0, 17, 23, 24}}),
       Kind::exchanged},
      {"32 characters",
       board({{6, 1, 2, 4, 5}, {11, 7, 3, 9, 10}, {13, 8, 22}, {18, 21, 12}, {16, 0, 17, 23, 24}}),
       Kind::packed},
      {"several holes and wide numbers", board({{0, 123456, 0}, {4294967295U, 0, 7}}),
       Kind::exchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t cells = BoardView(c.board).cells().size();
    BoardKey key(cells, packed(c.board).length());
    ASSERT_EQ(key.kind(), c.kind);
    key.assign(c.board);
    ASSERT_EQ(key.packed().bytes(), packed(c.board).bytes());
    ASSERT_EQ(key.packed().length(), packed(c.board).length());
    if (c.kind == Kind::packed) {
      continue;
    }
    // Both ways a key is made, packed from its board or handed over with it.
    BoardKey handed(cells, packed(c.board).length());
    handed.assign(c.board, packed(c.board));
    for (std::size_t a = 0; a < cells; ++a) {
      for (std::size_t b = 0; b < cells; ++b) {
        if (a == b) {
          continue;
        }
        const PackedKey expected = packed(exchanged(c.board, a, b));
        for (const BoardKey* made : {&key, &handed}) {
          PackedKey child;
          made->exchanged(a, b, child);
          ASSERT_EQ(child.length(), expected.length()) << a << " and " << b;
          ASSERT_EQ(child.bytes(), expected.bytes()) << a << " and " << b;
        }
      }
    }
  }
}

}  // namespace
