#include "slidon/node_board.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "slidon/key_set.h"
#include "slidon/move.h"
#include "slidon/narrow_move.h"
#include "slidon/short_key_set.h"
#include "slidon/test_boards.h"

namespace {

using slidon::Board;
using slidon::Direction;
using slidon::NodeBoard;
using slidon::PackedKey;
using slidon::test::board;

constexpr std::array<Direction, 4> directions = {Direction::Up, Direction::Left, Direction::Down,
                                                 Direction::Right};

PackedKey key_of(const Board& board) {
  PackedKey key;
  slidon::pack_key(board, key);
  return key;
}

// The text that `key` packs.
std::string text_of(const PackedKey& key) {
  std::string text;
  for (std::size_t c = 0; c < key.length(); ++c) {
    const auto byte = static_cast<unsigned char>(key.bytes()[c / 2]);
    const unsigned code = (byte >> (4 * (c % 2))) & 0xFU;
    text += code == PackedKey::hole_code ? 'v' : static_cast<char>('0' + code);
  }
  return text;
}

// What the search reads of a node's board, checked against `played`, the board that playing
// the node's moves gave: the cells, the key, the hash by which `visited` finds the key, and
// the key of the board with the first hole exchanged with each neighbour, which an exchanged
// key makes from the board's own key and from where each cell's characters start in it.
template <class Visited>
void expect_describes(NodeBoard& node_board, const Board& played, const Visited& visited) {
  EXPECT_EQ(Board(node_board.bench().view()), played);
  const PackedKey key = key_of(played);
  EXPECT_EQ(node_board.key().length(), key.length());
  EXPECT_EQ(text_of(node_board.key()), text_of(key));
  EXPECT_EQ(node_board.hash(), visited.prefetch(key));
  const slidon::Position hole = slidon::find_hole(played);
  for (const Direction direction : directions) {
    const slidon::Position tile = slidon::neighbour(hole, direction);
    if (!slidon::on_board(played, tile)) {
      continue;
    }
    Board exchanged = played;
    slidon::play(exchanged, direction);
    PackedKey made;
    node_board.exchanged_key(slidon::index_of(played, hole), slidon::index_of(played, tile), made);
    EXPECT_EQ(text_of(made), text_of(key_of(exchanged)))
        << "the hole moved " << static_cast<int>(direction);
  }
}

// Runs random paths from `start`, each node's board made both ways: rebuilt from the node's
// moves, and followed from the board of its parent by its last move. The boards made one way
// are made the other way on the next node, so that each maker overwrites what the other left.
template <class Node, class Visited>
void check_both_makers(const Board& start, const Visited& visited) {
  const std::size_t length = key_of(start).length();
  NodeBoard first(start, length);
  NodeBoard second(start, length);
  std::mt19937 random(42);
  for (int path = 0; path < 8; ++path) {
    Board played = start;
    Node node = Node::root(0);
    first.rebuild(node, visited);
    for (int step = 0; step < 40; ++step) {
      SCOPED_TRACE(testing::Message() << "path " << path << ", move " << step);
      std::vector<Direction> legal;
      const slidon::Position hole = slidon::find_hole(played);
      for (const Direction direction : directions) {
        if (slidon::on_board(played, slidon::neighbour(hole, direction))) {
          legal.push_back(direction);
        }
      }
      const Direction direction = legal[random() % legal.size()];
      slidon::play(played, direction);
      node = node.child(direction, 0);
      const PackedKey key = key_of(played);
      // The parent's board is `first`; the child's is followed into `second`, then rebuilt
      // into `first`, and the two swap roles for the next move.
      second.follow(first, direction, key, visited.prefetch(key));
      {
        SCOPED_TRACE("followed");
        expect_describes(second, played, visited);
      }
      first.rebuild(node, visited);
      {
        SCOPED_TRACE("rebuilt");
        expect_describes(first, played, visited);
      }
      std::swap(first, second);
    }
  }
}

TEST(NodeBoard, BothMakersGiveThePlayedBoard) {
  // The three kinds of key: one character a cell (3 by 3), exchanged characters (tiles of two
  // characters), and packed anew (a 5 by 5 board's key of 41 characters); each with the visited
  // set that its search uses, whose hash the node's board keeps.
  const Board three = board({{5, 6, 4}, {3, 7, 2}, {0, 1, 8}});
  const Board four = board({{1, 15, 4, 8}, {7, 3, 6, 2}, {5, 9, 13, 14}, {10, 0, 12, 11}});
  const Board five = board({{7, 2, 3, 4, 5},
                            {1, 6, 8, 0, 9},
                            {11, 12, 13, 14, 10},
                            {16, 22, 17, 18, 15},
                            {21, 23, 19, 24, 20}});
  {
    SCOPED_TRACE("3 by 3");
    const slidon::ShortKeySet visited(9);
    check_both_makers<slidon::NarrowMove>(three, visited);
    check_both_makers<slidon::Move>(three, visited);
  }
  {
    SCOPED_TRACE("4 by 4");
    const slidon::ShortKeySet visited(22);
    check_both_makers<slidon::NarrowMove>(four, visited);
  }
  {
    SCOPED_TRACE("5 by 5");
    const slidon::KeySet visited;
    check_both_makers<slidon::Move>(five, visited);
  }
}

}  // namespace
