// slidon: reads a sliding puzzle from data/example.txt, draws it, decides by inversion parity
// whether it can be solved, and if so solves it with an A* search and prints the moves.
#include <string>

#include "formatting/forms.h"
#include "platform/console.h"
#include "slidon/board.h"
#include "slidon/parity.h"
#include "slidon/puzzle.h"
#include "slidon/search.h"

namespace {

void solve_puzzle() {
  const slidon::Board board = slidon::load_puzzle("data/example.txt");
  slidon::draw(board);

  const slidon::Parity parity = slidon::parity(board);
  std::string line;
  formatting::plain(line, parity.inversions);
  line += ' ';
  formatting::plain(line, parity.hole);
  line += '\n';
  platform::print(line);
  if (!parity.solvable) {
    platform::print("This taquin is unsolvable :(\n");
    return;
  }
  platform::print("This taquin is solvable !\n");
  slidon::report(slidon::search(board));
}

}  // namespace

int main() {
  return platform::run(solve_puzzle);
}
