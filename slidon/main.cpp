// slidon: reads a sliding puzzle from data/example.txt, draws it, decides by inversion parity
// whether it can be solved, and if so solves it with an A* search and prints the moves.
#include <string>

#include "formatting/console.h"
#include "formatting/forms.h"
#include "slidon/board.h"
#include "slidon/parity.h"
#include "slidon/puzzle.h"
#include "slidon/search.h"

namespace {

constexpr const char* puzzle_path = "data/example.txt";

void solve_puzzle() {
  // A file that cannot be read leaves the board empty, which is declared unsolvable.
  slidon::Board board;
  if (const std::optional<std::string> text = slidon::read_text(puzzle_path)) {
    slidon::Parsed parsed = slidon::parse(*text);
    if (parsed.error) {
      console::fatal(slidon::describe(*parsed.error, puzzle_path));
    }
    board = std::move(parsed.board);
  }
  slidon::draw(board);

  const slidon::Parity parity = slidon::parity(board);
  std::string line;
  formatting::plain(line, parity.inversions);
  line += ' ';
  formatting::plain(line, parity.hole);
  line += '\n';
  console::print(line);
  if (!parity.solvable()) {
    console::print("This taquin is unsolvable :(\n");
    return;
  }
  console::print("This taquin is solvable !\n");
  slidon::report(slidon::search(board));
}

}  // namespace

int main() {
  return console::run(solve_puzzle);
}
