// Feeds arbitrary bytes to the puzzle parser and, when they make a board of at most 3 rows of
// at most 3 cells, to everything the program does with a board: drawing, key, estimate,
// parity test and search. Nothing may crash, hang or read out of bounds; a malformed number
// must come back as an error whose message shows nothing unprintable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "slidon/board.h"
#include "slidon/parity.h"
#include "slidon/puzzle.h"
#include "slidon/search.h"
#include "slidon/test_replay.h"

namespace {

void require(bool condition) {
  if (!condition) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The bytes before the first invalid one are valid, and what follows starts invalid: the
  // check does not lose its place within a character.
  if (const auto invalid = slidon::first_invalid_utf8(text)) {
    require(!slidon::first_invalid_utf8(text.substr(0, *invalid)));
    require(slidon::first_invalid_utf8(text.substr(*invalid)) == 0U);
  }
  const slidon::Parsed parsed = slidon::parse(text);
  if (parsed.error) {
    // Printable ASCII only, but for the ellipsis that marks a piece quoted in part; and
    // bounded, however long the piece: 32 bytes quoted, each at most four characters, and
    // the longest note, that of a Windows line end.
    std::string message = slidon::describe(*parsed.error, "data/example.txt");
    const std::size_t ellipsis = message.find("\xE2\x80\xA6");
    if (ellipsis != std::string::npos) {
      message.erase(ellipsis, 3);
    }
    for (const char c : message) {
      require(c >= 0x20 && c < 0x7F);
    }
    require(message.size() <= 400);
    return 0;
  }
  const slidon::Board& board = parsed.board;
  if (board.row_count() > 3) {
    return 0;
  }
  std::string drawn;
  for (std::size_t i = 0; i < board.row_count(); ++i) {
    require(!board.row(i).empty());  // a row is never made of nothing
    if (board.row(i).size() > 3) {
      return 0;
    }
    slidon::draw_row(drawn, board.row(i));
  }
  (void)slidon::hash(board);
  const slidon::Parity parity = slidon::parity(board);
  if (!parity.solvable) {
    return 0;
  }
  require(board.row_count() > 0);  // an empty board is never declared solvable
  (void)slidon::heuristic(board);
  if (const auto solution = slidon::search(board).solution) {
    require(solution->moved.size() == solution->directions.size());
    require(slidon::test::replay_fault(board, *solution).empty());
  }
  return 0;
}
