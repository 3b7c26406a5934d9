// slidon: reads a sliding puzzle from data/example.txt, draws it, decides by inversion parity
// whether it can be solved, and if so solves it with an A* search and prints the moves.
#include <array>
#include <string>

#include "formatting/forms.h"
#include "platform/console.h"
#include "slidon/board.h"
#include "slidon/parity.h"
#include "slidon/puzzle.h"
#include "slidon/search.h"

namespace {

// Where a sample puzzle may be, for the message of a missing puzzle: the installed one, and,
// for the program run from its build tree, the one in the source tree it was built from,
// while that tree is still there. The program that is installed is built without the
// latter, so that it holds no path of the machine it was built on.
constexpr auto samples = std::to_array<const char*>({
    INSTALLED_SAMPLE,
#ifdef SOURCE_SAMPLE
    SOURCE_SAMPLE,
#endif
});

void solve_puzzle() {
  const slidon::Board board = slidon::load_puzzle("data/example.txt", samples);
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
