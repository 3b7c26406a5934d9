// Test-only: boards whose whole answer is known, read by the search's unit tests, the
// whole-program tests and the benchmark alike: each start board, the numbers line, the count
// of boards expanded and the moves found, or that the open list runs empty. The goal of most
// is its rows in order with the hole last. The drawing here is written out apart from the
// program's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace slidon::test {

using Rows = std::vector<std::vector<std::uint32_t>>;

struct KnownBoard {
  std::string name;
  Rows start;
  std::string numbers;  // the inversion count and the hole's place, as printed
  std::size_t visited;  // boards expanded
  // The nodes taken from the open list but the goal, and those of them whose board the search
  // had foreseen and rebuilt while it expanded the node before: counts that change no output
  // but show that the guesses come true.
  std::size_t taken;
  std::size_t foreseen;
  std::string moved{};  // the tiles moved, in their debug form
  std::string directions{};
  std::size_t moves = 0;  // the length of both lists
  Rows goal{};            // when empty, the start's rows filled in order, the hole last
  bool solved = true;     // false: the search prints "Heap empty" alone
};

// The rows of `start` filled with 1, 2, ... in order, and the hole last.
Rows goal_of(const Rows& start);

// A 150 by 150 board whose hole was taken 140 rows up and then 140 columns left from its
// goal corner. The search takes it back, right and then down, in 280 moves: past a byte's
// count, and past the moves a node holds itself.
inline KnownBoard deep_board() {
  constexpr std::uint32_t side = 150;
  constexpr std::size_t up = 140;
  constexpr std::size_t left = 140;
  Rows rows(side, std::vector<std::uint32_t>(side));
  for (std::uint32_t i = 0; i < side; ++i) {
    for (std::uint32_t j = 0; j < side; ++j) {
      rows[i][j] = i * side + j + 1;
    }
  }
  std::size_t r = side - 1;
  std::size_t c = side - 1;
  rows[r][c] = 0;
  std::vector<std::uint32_t> slid;  // the tiles slid into the hole, first first
  auto slide = [&](std::size_t to_r, std::size_t to_c) {
    slid.push_back(rows[to_r][to_c]);
    std::swap(rows[r][c], rows[to_r][to_c]);
    r = to_r;
    c = to_c;
  };
  for (std::size_t k = 0; k < up; ++k) {
    slide(r - 1, c);
  }
  for (std::size_t k = 0; k < left; ++k) {
    slide(r, c - 1);
  }
  // The answer slides the same tiles back, last first.
  std::string moved = "[";
  std::string directions = "[";
  for (std::size_t k = slid.size(); k-- > 0;) {
    const std::string_view separator = k + 1 == slid.size() ? "" : ", ";
    moved += separator;
    moved += "Value(";
    moved += std::to_string(slid[k]);
    moved += ')';
    directions += separator;
    directions += k >= up ? "Right" : "Down";
  }
  // Each node but the root is the first child of the one before, foreseen.
  return {.name = "280 moves",
          .start = rows,
          .numbers = "42000 1360",
          .visited = slid.size(),
          .taken = slid.size(),
          .foreseen = slid.size() - 1,
          .moved = moved + "]",
          .directions = directions + "]",
          .moves = slid.size()};
}

// Boards of 3 by 3, solved in up to 22 moves.
inline std::vector<KnownBoard> three_by_three_boards() {
  return {
      {"solved", {{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}, "0 9", 0, 0, 0, "[]", "[]", 0},
      {"one move", {{1, 2, 3}, {4, 5, 6}, {7, 0, 8}}, "1 8", 1, 1, 0, "[Value(8)]", "[Right]", 1},
      {"two moves",
       {{1, 2, 3}, {4, 0, 6}, {7, 5, 8}},
       "6 5",
       2,
       2,
       1,
       "[Value(5), Value(8)]",
       "[Down, Right]",
       2},
      {"three moves",
       {{1, 2, 3}, {4, 6, 0}, {7, 5, 8}},
       "5 6",
       3,
       3,
       2,
       "[Value(6), Value(5), Value(8)]",
       "[Left, Down, Right]",
       3},
      {"four moves",
       {{1, 2, 3}, {4, 6, 8}, {7, 5, 0}},
       "4 9",
       4,
       4,
       3,
       "[Value(8), Value(6), Value(5), Value(8)]",
       "[Up, Left, Down, Right]",
       4},
      {"six moves",
       {{4, 1, 3}, {2, 0, 6}, {7, 5, 8}},
       "10 5",
       12,
       12,
       11,
       "[Value(2), Value(4), Value(1), Value(2), Value(5), Value(8)]",
       "[Left, Up, Right, Down, Down, Right]",
       6},
      {"sample",
       {{5, 6, 4}, {3, 7, 2}, {0, 1, 8}},
       "18 7",
       748,
       764,
       739,
       "[Value(1), Value(7), Value(6), Value(4), Value(2), Value(6), Value(3), Value(1), "
       "Value(7), Value(3), Value(4), Value(5), Value(1), Value(4), Value(3), Value(8), "
       "Value(6), Value(3), Value(5), Value(2), Value(3), Value(6)]",
       "[Right, Up, Up, Right, Down, Left, Left, Down, Right, Up, Up, Left, Down, Right, Down, "
       "Right, Up, Left, Up, Right, Down, Down]",
       22},
  };
}

// Boards whose numbers have two characters.
inline std::vector<KnownBoard> wider_boards() {
  return {
      // Two 4 by 4 searches that each meet two boards whose keys another board expanded before
      // has: their keys read two ways, as "1 12" and "11 2" do, and the second board is
      // skipped as one already expanded.
      {"shared keys",
       {{1, 7, 2, 3}, {12, 0, 15, 4}, {5, 14, 13, 6}, {10, 9, 11, 8}},
       "46 6",
       5879,
       5966,
       5842,
       "[Value(12), Value(5), Value(10), Value(9), Value(14), Value(13), Value(6), Value(8), "
       "Value(11), Value(14), Value(13), Value(6), Value(15), Value(12), Value(7), Value(2), "
       "Value(3), Value(4), Value(8), Value(15), Value(12), Value(7), Value(6), Value(10), "
       "Value(9), Value(13), Value(14), Value(11), Value(15), Value(12), Value(11), Value(15)]",
       "[Left, Down, Down, Right, Up, Right, Right, Down, Left, Left, Up, Right, Up, Left, Up, "
       "Right, Right, Down, Down, Left, Up, Left, Down, Left, Down, Right, Right, Right, Up, "
       "Left, Down, Right]",
       32},
      {"shared keys again",
       {{6, 2, 8, 3}, {14, 15, 5, 4}, {9, 1, 10, 11}, {7, 0, 13, 12}},
       "40 14",
       7096,
       7178,
       7023,
       "[Value(7), Value(9), Value(1), Value(7), Value(13), Value(10), Value(7), Value(15), "
       "Value(14), Value(1), Value(9), Value(13), Value(15), Value(14), Value(5), Value(8), "
       "Value(2), Value(6), Value(1), Value(5), Value(6), Value(2), Value(3), Value(4), "
       "Value(8), Value(7), Value(10), Value(15), Value(14), Value(10), Value(11), Value(12)]",
       "[Left, Up, Right, Down, Right, Up, Left, Up, Left, Down, Down, Right, Up, Up, Right, Up, "
       "Left, Left, Down, Right, Up, Right, Right, Down, Left, Down, Down, Left, Up, Right, "
       "Right, Down]",
       32},
      // Tiles of two characters, which the children's keys exchange with the hole's.
      {"4 by 4",
       {{1, 15, 4, 8}, {7, 3, 6, 2}, {5, 9, 13, 14}, {10, 0, 12, 11}},
       "36 14",
       1848,
       1877,
       1805,
       "[Value(9), Value(13), Value(6), Value(2), Value(8), Value(4), Value(15), Value(3), "
       "Value(2), Value(15), Value(3), Value(2), Value(7), Value(5), Value(10), Value(9), "
       "Value(13), Value(6), Value(14), Value(11), Value(12), Value(14), Value(15), "
       "Value(7), Value(6), Value(10), Value(9), Value(13), Value(14), Value(15), Value(11), "
       "Value(12)]",
       "[Up, Right, Up, Right, Up, Left, Left, Down, Right, Up, Left, Down, Left, Down, "
       "Down, Right, Up, Right, Right, Down, Left, Up, Up, Left, Down, Left, Down, Right, "
       "Right, Up, Right, Down]",
       32},
      // Keys of 41 characters, kept outside the visited set's slots, through several of its
      // growths.
      {"5 by 5",
       {{7, 2, 3, 4, 5},
        {1, 6, 8, 0, 9},
        {11, 12, 13, 14, 10},
        {16, 22, 17, 18, 15},
        {21, 23, 19, 24, 20}},
       "44 9",
       1818,
       1837,
       1800,
       "[Value(4), Value(3), Value(2), Value(7), Value(1), Value(6), Value(7), Value(2), "
       "Value(3), Value(4), Value(9), Value(10), Value(15), Value(20), Value(24), Value(19), "
       "Value(23), Value(22), Value(17), Value(18), Value(19), Value(24)]",
       "[Up, Left, Left, Left, Down, Right, Up, Right, Right, Down, Right, Down, Down, Down, "
       "Left, Left, Left, Up, Right, Right, Down, Right]",
       22},
      // A ragged board whose key has 32 characters, one more than the children's keys made
      // by exchanging characters take: they are written anew.
      {"32-character key",
       {{6, 1, 2, 4, 5}, {11, 7, 3, 9, 10}, {13, 8, 22}, {18, 21, 12}, {16, 0, 17, 23, 24}},
       "29 18",
       194,
       195,
       188,
       "[Value(21), Value(12), Value(22), Value(8), Value(13), Value(11), Value(6), Value(1), "
       "Value(2), Value(3), Value(8), Value(13), Value(12), Value(18), Value(16), Value(21), "
       "Value(17), Value(22), Value(18), Value(17), Value(22), Value(23), Value(24)]",
       "[Up, Right, Up, Left, Left, Up, Up, Right, Right, Down, Down, Left, Down, Left, Down, "
       "Right, Right, Up, Left, Down, Right, Right, Right]",
       23,
       {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13}, {16, 17, 18}, {21, 22, 23, 24, 0}}},
  };
}

// Boards whose searches run the open list empty.
inline std::vector<KnownBoard> unsolved_boards() {
  return {
      // Searches that run the open list empty, through the rebuild's branches for a last row
      // longer than the first, for several holes, and for repeated tiles.
      {.name = "long last row",
       .start = {{2, 1, 3}, {4, 5, 6}, {7, 8, 9, 0}},
       .numbers = "1 10",
       .visited = 181441,
       .taken = 241922,
       .foreseen = 205725,
       .solved = false},
      {.name = "two holes",
       .start = {{3, 1, 2}, {0, 4, 0}, {5, 6, 7}},
       .numbers = "9 6",
       .visited = 43215,
       .taken = 54111,
       .foreseen = 46648,
       .solved = false},
      {.name = "two holes, two rows",
       .start = {{1, 0, 2}, {0, 3, 4}},
       .numbers = "5 4",
       .visited = 37,
       .taken = 39,
       .foreseen = 33,
       .solved = false},
      {.name = "repeated tile",
       .start = {{1, 2, 1}, {3, 4, 0}},
       .numbers = "1 6",
       .visited = 308,
       .taken = 335,
       .foreseen = 316,
       .solved = false},
  };
}

inline const std::vector<KnownBoard>& known_boards() {
  static const std::vector<KnownBoard> boards = [] {
    std::vector<KnownBoard> all;
    for (std::vector<KnownBoard> group :
         {three_by_three_boards(), wider_boards(), unsolved_boards(), {deep_board()}}) {
      for (KnownBoard& board : group) {
        all.push_back(std::move(board));
      }
    }
    return all;
  }();
  return boards;
}

// The known board called `name`.
inline const KnownBoard& known_board(std::string_view name) {
  for (const KnownBoard& known : known_boards()) {
    if (known.name == name) {
      return known;
    }
  }
  throw std::invalid_argument("no known board is called " + std::string(name));
}

inline Rows goal_of(const Rows& start) {
  Rows goal = start;
  std::uint32_t next = 1;
  for (auto& row : goal) {
    for (std::uint32_t& cell : row) {
      cell = next++;
    }
  }
  goal.back().back() = 0;
  return goal;
}

// The drawing of `rows`: "|", then each cell right-aligned in 5 characters ("empty" for the
// hole) and "|", a line a row.
inline std::string expected_drawing(const Rows& rows) {
  std::string text;
  for (const auto& row : rows) {
    text += '|';
    for (const std::uint32_t n : row) {
      const std::string digits = std::to_string(n);
      if (n == 0) {
        text += "empty";
      } else {
        text.append(digits.size() < 5 ? 5 - digits.size() : 0, ' ');
        text += digits;
      }
      text += '|';
    }
    text += '\n';
  }
  return text;
}

// The goal board that the search reports for `known`, which is solved.
inline Rows goal_of(const KnownBoard& known) {
  return known.goal.empty() ? goal_of(known.start) : known.goal;
}

// The whole output for a known board, from the drawing of its start to that of its goal.
inline std::string output_of(const KnownBoard& known) {
  const std::string verdict =
      expected_drawing(known.start) + known.numbers + "\nThis taquin is solvable !\n";
  if (!known.solved) {
    return verdict + "Heap empty\n";
  }
  const std::string moves = std::to_string(known.moves);
  return verdict + std::to_string(known.visited) + "\n" + known.moved + " " + moves + "\n" +
         known.directions + " " + moves + "\n" + expected_drawing(goal_of(known));
}

}  // namespace slidon::test
