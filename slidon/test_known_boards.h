// Test-only: boards whose whole answer is known, read by the search's unit tests, the
// whole-program tests and the benchmark alike: each start board, the numbers line, the count
// of boards expanded and the moves found. The goal of each is its rows in order with the hole
// last. The drawing here is written out apart from the program's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace slidon::test {

using Rows = std::vector<std::vector<std::uint32_t>>;

struct KnownBoard {
  std::string name;
  Rows start;
  std::string numbers;  // the inversion count and the hole's place, as printed
  std::size_t visited;  // boards expanded
  std::string moved;    // the tiles moved, in their debug form
  std::string directions;
  std::size_t moves;  // the length of both lists
};

inline const std::vector<KnownBoard>& known_boards() {
  static const std::vector<KnownBoard> boards = {
      {"solved", {{1, 2, 3}, {4, 5, 6}, {7, 8, 0}}, "0 9", 0, "[]", "[]", 0},
      {"one move", {{1, 2, 3}, {4, 5, 6}, {7, 0, 8}}, "1 8", 1, "[Value(8)]", "[Right]", 1},
      {"two moves",
       {{1, 2, 3}, {4, 0, 6}, {7, 5, 8}},
       "6 5",
       2,
       "[Value(5), Value(8)]",
       "[Down, Right]",
       2},
      {"three moves",
       {{1, 2, 3}, {4, 6, 0}, {7, 5, 8}},
       "5 6",
       3,
       "[Value(6), Value(5), Value(8)]",
       "[Left, Down, Right]",
       3},
      {"four moves",
       {{1, 2, 3}, {4, 6, 8}, {7, 5, 0}},
       "4 9",
       4,
       "[Value(8), Value(6), Value(5), Value(8)]",
       "[Up, Left, Down, Right]",
       4},
      {"six moves",
       {{4, 1, 3}, {2, 0, 6}, {7, 5, 8}},
       "10 5",
       12,
       "[Value(2), Value(4), Value(1), Value(2), Value(5), Value(8)]",
       "[Left, Up, Right, Down, Down, Right]",
       6},
      {"sample",
       {{5, 6, 4}, {3, 7, 2}, {0, 1, 8}},
       "18 7",
       748,
       "[Value(1), Value(7), Value(6), Value(4), Value(2), Value(6), Value(3), Value(1), "
       "Value(7), Value(3), Value(4), Value(5), Value(1), Value(4), Value(3), Value(8), "
       "Value(6), Value(3), Value(5), Value(2), Value(3), Value(6)]",
       "[Right, Up, Up, Right, Down, Left, Left, Down, Right, Up, Up, Left, Down, Right, Down, "
       "Right, Up, Left, Up, Right, Down, Down]",
       22},
      // Tiles of two characters, which the children's keys exchange with the hole's.
      {"4 by 4",
       {{1, 15, 4, 8}, {7, 3, 6, 2}, {5, 9, 13, 14}, {10, 0, 12, 11}},
       "36 14",
       1848,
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
       "[Value(4), Value(3), Value(2), Value(7), Value(1), Value(6), Value(7), Value(2), "
       "Value(3), Value(4), Value(9), Value(10), Value(15), Value(20), Value(24), Value(19), "
       "Value(23), Value(22), Value(17), Value(18), Value(19), Value(24)]",
       "[Up, Left, Left, Left, Down, Right, Up, Right, Right, Down, Right, Down, Down, Down, "
       "Left, Left, Left, Up, Right, Right, Down, Right]",
       22},
  };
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

// The goal of a rectangular board: its numbers 1, 2, ... row by row, and the hole last.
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

// The whole output for a known board, from the drawing of its start to that of its goal.
inline std::string output_of(const KnownBoard& known) {
  const std::string moves = std::to_string(known.moves);
  return expected_drawing(known.start) + known.numbers + "\nThis taquin is solvable !\n" +
         std::to_string(known.visited) + "\n" + known.moved + " " + moves + "\n" +
         known.directions + " " + moves + "\n" + expected_drawing(goal_of(known.start));
}

}  // namespace slidon::test
