// slidon: reads a sliding puzzle from data/example.txt, draws it, decides by inversion parity
// whether it can be solved, and if so solves it with an A* search and prints the moves.
#include <cstring>
#include <string>

#include "formatting/forms.h"
#include "platform/console.h"
#include "slidon/board.h"
#include "slidon/parity.h"
#include "slidon/puzzle.h"
#include "slidon/search.h"

namespace {

constexpr const char* puzzle_path = "data/example.txt";

void solve_puzzle() {
  // A file that cannot be opened or read, or that is not UTF-8, is a fatal error; an empty
  // file makes an empty board, which is declared unsolvable.
  const slidon::FileText file = slidon::read_text(puzzle_path);
  if (file.error != 0) {
    platform::fatal(std::string(puzzle_path) + ": " + std::strerror(file.error));
  }
  if (const auto invalid = slidon::first_invalid_utf8(file.text)) {
    std::string message = std::string(puzzle_path) + ':';
    formatting::plain(message, std::uint64_t{slidon::line_of(file.text, *invalid)});
    message += ": not valid UTF-8";
    platform::fatal(message);
  }
  slidon::Parsed parsed = slidon::parse(file.text);
  if (parsed.error) {
    platform::fatal(slidon::describe(*parsed.error, puzzle_path));
  }
  const slidon::Board board = std::move(parsed.board);
  slidon::draw(board);

  const slidon::Parity parity = slidon::parity(board);
  std::string line;
  formatting::plain(line, parity.inversions);
  line += ' ';
  formatting::plain(line, parity.hole);
  line += '\n';
  platform::print(line);
  if (!parity.solvable()) {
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
