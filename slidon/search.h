// The A* search over the positions reachable by sliding tiles into the hole, and its report.
//
// Nodes leave the open list by depth + estimate. The first node taken whose estimate is 0 is
// the goal; a board whose key was already expanded is skipped. Since the estimate also counts
// the hole's distance, the path found is valid but not always a shortest one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "slidon/board.h"
#include "slidon/cell.h"
#include "slidon/move.h"

namespace slidon {

// What a successful search found.
struct Solution {
  std::vector<Cell> moved;            // the tiles moved, first move first
  std::vector<Direction> directions;  // where the hole went, first move first
  Board goal;
};

// The layout of a search's waiting nodes: `Move`, or the narrower `NarrowMove` where no
// board of the search can have an estimate that makes a score past the narrow node's field,
// or `TileNode`, which holds its board, on boards of distinct tiles. All give the same answer;
// the narrow one takes less memory, and the tile one less still.
enum class NodeLayout { Wide, Narrow, Tile };

// How a search ended, found or not.
struct Outcome {
  std::size_t visited = 0;           // distinct boards expanded; the goal is not counted
  std::optional<Solution> solution;  // nothing when the open list ran empty first
  // The nodes taken from the open list but the goal, and those of them whose board had been
  // rebuilt ahead, while the node before was expanded: a guess that stops coming true slows
  // the search and changes nothing else.
  std::size_t taken = 0;
  std::size_t foreseen = 0;
  NodeLayout layout = NodeLayout::Wide;
};

// Searches from `start`, which must have at least one row. No solution when the open list
// runs empty before a board with estimate 0 is taken from it.
Outcome search(const Board& start);

// The same search from `start` with nodes that hold their boards, when `start` is a board of
// distinct tiles (`TileShape`); nothing when it is not, or when the search is given up because
// a child would score more than `most_score`, at most `TileNode::most_score`. `search` makes it
// first, and the general search after it when it gives nothing.
std::optional<Outcome> search_tiles(const Board& start, std::uint64_t most_score);
// The same search from `start` with the nodes that keep their moves, for any board.
Outcome search_general(const Board& start);

// Prints the visited count, the moved tiles and the directions, each list followed by its
// length, then draws the goal board; or, without a solution, prints "Heap empty\n" alone.
void report(const Outcome& outcome);

}  // namespace slidon
