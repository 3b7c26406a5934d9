/*
 * Exercises the road from a file's bytes to a board: reading the text, checking its UTF-8, parsing
 * it into rows and wording the fault when it has one. The parser and the UTF-8 check are driven by
 * tables, and a loop hands on a row's name, message or text, so that a failure points to its row.
 * The reading tests work on real files, a FIFO and a folder, each test in a temporary folder of
 * its own, so they share no state and can run in any order.
 */
#include "slidon/puzzle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "slidon/test_boards.h"
#include "support/temporary_folder.h"

namespace {

using slidon::Board;
using slidon::Malformed;
using slidon::parse;
using slidon::test::board;

// A line of fewer than two characters is dropped, whatever it holds: of "5\n\n1 2\n\r\n" the 5,
// the empty line and the lone carriage return all go, and one row is left. Ragged rows, repeated
// numbers and a missing hole pass, since only the form of the text is judged here.
TEST(Parse, AcceptedTexts) {
  struct Case {
    const char* name;
    std::string text;
    // The name hides the helper `board` only inside this struct, so the table below can still call
    // the helper.
    Board board;
  };
  // 4294967295 is the most that 32 bits hold; the table of rejected texts has the number one above
  // it.
  const std::vector<Case> cases = {
      {"three lines", "1 2 3\n4 6 8\n7 5 0\n", board({{1, 2, 3}, {4, 6, 8}, {7, 5, 0}})},
      {"no final line end", "1 2 3\n4 5 6\n7 8 0", board({{1, 2, 3}, {4, 5, 6}, {7, 8, 0}})},
      {"empty text", "", Board()},
      {"one-character lines are skipped", "5\n\n1 2\n\r\n", board({{1, 2}})},
      {"two characters make a row", "10\n", board({{10}})},
      {"plus sign", "+7 1\n", board({{7, 1}})},
      {"zeros are the hole", "00 +0 000\n", board({{0, 0, 0}})},
      {"largest number", "4294967295 1\n", board({{4294967295U, 1}})},
      {"ragged rows", "1 2 3\n4 0\n", board({{1, 2, 3}, {4, 0}})},
      {"no hole, repeated numbers", "2 2\n99 1\n", board({{2, 2}, {99, 1}})},
  };
  for (const auto& c : cases) {
    const auto parsed = parse(c.text);
    // EXPECT, not ASSERT, so that one failing row does not keep the later ones from running.
    EXPECT_FALSE(parsed.error) << c.name;
    EXPECT_EQ(parsed.board, c.board) << c.name;
  }
}

TEST(Parse, RejectedTexts) {
  struct Case {
    std::string text;
    // The kind is that of the first fault met from left to right: "99999999999x" overflows before
    // its x is reached and is TooLarge, while "1x99999999999" stops at the x and is InvalidDigit.
    Malformed::Kind kind;
    std::size_t line;
    // Counted from 1, and the place where the piece starts, not that of the bad byte: "3\r" in "1
    // 2 3\r\n" is at column 5, though its carriage return is the sixth byte.
    std::size_t column;
    // The raw bytes between two single spaces, or between a space and an end of the line. "3  4"
    // splits into "3", "" and "4", and the empty piece starts at column 3.
    std::string piece;
    // Advice follows the fault only where the bytes fit its cause: a carriage return must end the
    // line, and a byte order mark must start the file. The same bytes elsewhere get the bare
    // fault.
    std::string message;
  };
  // The messages are raw strings, so their \r and \t are a backslash and a letter, while the texts
  // hold the real bytes. The byte order marks are literals of their own because a hex escape takes
  // in every hex digit after it: "\xBF1" would be read as one escape.
  const std::vector<Case> cases = {
      {"1 2 3\r\n4 5 6\r\n", Malformed::InvalidDigit, 1, 5, "3\r",
       R"(data/example.txt:1:5: invalid digit in "3\r": the line ends in a carriage return, the Windows line end (CR LF); save the file with LF line ends alone, as this command does: sed -i 's/\r$//' data/example.txt)"},
      {"1 2 3\n4 5 \r\n", Malformed::InvalidDigit, 2, 5, "\r",
       R"(data/example.txt:2:5: invalid digit in "\r": the line ends in a carriage return, the Windows line end (CR LF); save the file with LF line ends alone, as this command does: sed -i 's/\r$//' data/example.txt)"},
      {"1 2\r 3\n", Malformed::InvalidDigit, 1, 3, "2\r",
       R"(data/example.txt:1:3: invalid digit in "2\r")"},  // not at the line's end
      {"1 2 3\r", Malformed::InvalidDigit, 1, 5, "3\r",
       R"(data/example.txt:1:5: invalid digit in "3\r": the line ends in a carriage return, the Windows line end (CR LF); save the file with LF line ends alone, as this command does: sed -i 's/\r$//' data/example.txt)"},
      {"\xEF\xBB\xBF"
       "1 2\n",
       Malformed::InvalidDigit, 1, 1,
       "\xEF\xBB\xBF"
       "1",
       R"(data/example.txt:1:1: invalid digit in "\xef\xbb\xbf1": the file starts with a UTF-8 byte order mark, which no number may hold; save it without one)"},
      {"1 \xEF\xBB\xBF"
       "2\n",
       Malformed::InvalidDigit, 1, 3,
       "\xEF\xBB\xBF"
       "2",
       R"(data/example.txt:1:3: invalid digit in "\xef\xbb\xbf2")"},
      {"1 2\n3  4\n", Malformed::EmptyNumber, 2, 3, "",
       R"(data/example.txt:2:3: empty number in "" (two spaces in a row, or a space at the start or end of a line))"},
      {" 1 2\n", Malformed::EmptyNumber, 1, 1, "",
       R"(data/example.txt:1:1: empty number in "" (two spaces in a row, or a space at the start or end of a line))"},
      {"1 2 \n", Malformed::EmptyNumber, 1, 5, "",
       R"(data/example.txt:1:5: empty number in "" (two spaces in a row, or a space at the start or end of a line))"},
      {"  \n", Malformed::EmptyNumber, 1, 1, "",
       R"(data/example.txt:1:1: empty number in "" (two spaces in a row, or a space at the start or end of a line))"},
      {"+ 1\n", Malformed::EmptyNumber, 1, 1, "+", R"(data/example.txt:1:1: empty number in "+")"},
      {"\n\n-1 2\n", Malformed::InvalidDigit, 3, 1, "-1",
       R"(data/example.txt:3:1: invalid digit in "-1")"},
      {"4294967296 1\n", Malformed::TooLarge, 1, 1, "4294967296",
       R"(data/example.txt:1:1: number too large in "4294967296")"},
      {"99999999999x\n", Malformed::TooLarge, 1, 1, "99999999999x",
       R"(data/example.txt:1:1: number too large in "99999999999x")"},
      {"1x99999999999\n", Malformed::InvalidDigit, 1, 1, "1x99999999999",
       R"(data/example.txt:1:1: invalid digit in "1x99999999999")"},
      {"1+2 3\n", Malformed::InvalidDigit, 1, 1, "1+2",
       R"(data/example.txt:1:1: invalid digit in "1+2")"},
      {"++1 3\n", Malformed::InvalidDigit, 1, 1, "++1",
       R"(data/example.txt:1:1: invalid digit in "++1")"},
      {"\xC3\xA9\n", Malformed::InvalidDigit, 1, 1, "\xC3\xA9",
       R"(data/example.txt:1:1: invalid digit in "\xc3\xa9")"},  // one character, two bytes
      {"4 5 6\n7 8\t0\n", Malformed::InvalidDigit, 2, 3, "8\t0",
       R"(data/example.txt:2:3: invalid digit in "8\t0": the piece holds a tab, and cells are separated by single spaces alone; replace each tab with a space, as this command does: sed -i 's/\t/ /g' data/example.txt)"},
      {"1\t2\n", Malformed::InvalidDigit, 1, 1, "1\t2",
       R"(data/example.txt:1:1: invalid digit in "1\t2": the piece holds a tab, and cells are separated by single spaces alone; replace each tab with a space, as this command does: sed -i 's/\t/ /g' data/example.txt)"},
      {"1 2 \t\n", Malformed::InvalidDigit, 1, 5, "\t",
       R"(data/example.txt:1:5: invalid digit in "\t": the piece holds a tab, and cells are separated by single spaces alone; replace each tab with a space, as this command does: sed -i 's/\t/ /g' data/example.txt)"},
      // The carriage return's command ends the message: only one can.
      {"1\t2\r\n", Malformed::InvalidDigit, 1, 1, "1\t2\r",
       R"(data/example.txt:1:1: invalid digit in "1\t2\r": the line ends in a carriage return, the Windows line end (CR LF); save the file with LF line ends alone, as this command does: sed -i 's/\r$//' data/example.txt)"},
      // A number too large is named as such, tab or not.
      {"99999999999\t1\n", Malformed::TooLarge, 1, 1, "99999999999\t1",
       R"(data/example.txt:1:1: number too large in "99999999999\t1")"},
      {"a\"\\\x1b\n", Malformed::InvalidDigit, 1, 1, "a\"\\\x1b",
       R"(data/example.txt:1:1: invalid digit in "a\"\\\x1b")"},
  };
  for (const auto& c : cases) {
    const auto parsed = parse(c.text);
    // ASSERT here, since the lines below dereference the error.
    ASSERT_TRUE(parsed.error) << c.message;
    EXPECT_EQ(parsed.error->kind, c.kind) << c.message;
    EXPECT_EQ(parsed.error->line, c.line) << c.message;
    EXPECT_EQ(parsed.error->column, c.column) << c.message;
    EXPECT_EQ(parsed.error->piece, c.piece) << c.message;
    // `describe` has no using-declaration: it is found through the namespace of its argument. The
    // path given here must show up both at the head of the message and in the suggested command.
    EXPECT_EQ(describe(*parsed.error, "data/example.txt"), c.message);
    EXPECT_EQ(parsed.board, Board()) << "rows read before the fault are dropped";
  }
}

TEST(Parse, LongPiecesAreQuotedInPart) {
  // However long the piece, the message quotes its first 32 bytes, escaped, and its length.
  const std::string digits(100'000'000, '7');  // NOLINT(bugprone-string-constructor): meant
  std::string text = "1 2\n3 ";
  text += digits;
  // The x belongs to the piece, hence 100000001 bytes, but the number overflows long before it,
  // hence TooLarge.
  text += "x\n";
  const auto parsed = parse(text);
  ASSERT_TRUE(parsed.error);
  EXPECT_EQ(parsed.error->kind, Malformed::TooLarge);
  EXPECT_EQ(parsed.error->column, 3U);
  // The bytes E2 80 A6 are the UTF-8 form of the ellipsis that marks the cut.
  EXPECT_EQ(describe(*parsed.error, "data/example.txt"),
            "data/example.txt:2:3: number too large in \"" + digits.substr(0, 32) +
                "\xE2\x80\xA6\" (100000001 bytes)");

  std::string nul_bytes = "1 x";
  // Appended by count, since a string built from a literal would end at its first NUL.
  nul_bytes.append(40, '\0');
  const auto escaped = parse(nul_bytes);
  ASSERT_TRUE(escaped.error);
  std::string shown = "x";
  // The limit of 32 counts the piece's bytes, not the characters shown: the x and 31 NULs fill it,
  // and come out as 1 + 31 * 4 = 125 characters.
  for (int i = 0; i < 31; ++i) {
    shown += "\\x00";
  }
  EXPECT_EQ(describe(*escaped.error, "f"),
            "f:1:3: invalid digit in \"" + shown + "\xE2\x80\xA6\" (41 bytes)");
  // 32 bytes exactly are quoted whole.
  const std::string exact_piece = "+" + std::string(31, 'a');
  const auto exact = parse(exact_piece);
  ASSERT_TRUE(exact.error);
  EXPECT_EQ(describe(*exact.error, "f"), "f:1:1: invalid digit in \"" + exact_piece + "\"");
}

TEST(Utf8, Validation) {
  // An empty optional: there is no invalid byte to point to.
  constexpr std::optional<std::size_t> valid;
  // The number is the byte offset where the bad sequence starts, not where it breaks: "a\xE2\x82"
  // gives 1, the lead byte of the sequence cut short. In the last row, four bytes of the first
  // line, two of the accented letter and a space put \xFF at 7.
  const std::vector<std::pair<std::string, std::optional<std::size_t>>> cases = {
      {"", valid},
      {"1 2 3\n", valid},
      {"\xC3\xA9", valid},
      {"\xE2\x82\xAC", valid},
      {"\xF0\x9F\x98\x80", valid},
      {"\xEF\xBB\xBF", valid},
      {"\xFF", 0},
      {"\xC3", 0},
      {"\xC0\x80", 0},          // overlong
      {"\xE0\x80\x80", 0},      // overlong
      {"\xED\xA0\x80", 0},      // surrogate
      {"\xF4\x90\x80\x80", 0},  // beyond U+10FFFF
      {"\xF0\x80\x80\x80", 0},  // overlong
      {"\x80", 0},
      // Each lead byte at the edge of its range, and each second byte at the edge that a
      // lead byte narrows: the first accepted and the first rejected.
      {"\xC1\x81", 0},              // overlong
      {"\xC2\x80", valid},          // U+0080
      {"\xDF\xBF", valid},          // U+07FF
      {"\xC2\x7F", 0},              // not a continuation byte
      {"\xC2\xC0", 0},              // not a continuation byte
      {"\xE0\x9F\xBF", 0},          // overlong
      {"\xE0\xA0\x80", valid},      // U+0800
      {"\xED\x9F\xBF", valid},      // U+D7FF
      {"\xEF\xBF\xBF", valid},      // U+FFFF
      {"\xF0\x8F\xBF\xBF", 0},      // overlong
      {"\xF0\x90\x80\x80", valid},  // U+10000
      {"\xF4\x8F\xBF\xBF", valid},  // U+10FFFF
      {"\xF5\x80\x80\x80", 0},      // no code point
      {"a\xE2\x82", 1},
      {"1 2\n\xC3\xA9 \xFF\n", 7},
  };
  for (const auto& [text, invalid] : cases) {
    EXPECT_EQ(slidon::first_invalid_utf8(text), invalid) << ::testing::PrintToString(text);
  }
  // The line is one more than the line ends before the offset: offset 4 is just past the first,
  // and offset 9 has three before it, the empty line's included.
  EXPECT_EQ(slidon::line_of("1 2\n3 4\n\n5", 0), 1U);
  EXPECT_EQ(slidon::line_of("1 2\n3 4\n\n5", 4), 2U);
  EXPECT_EQ(slidon::line_of("1 2\n3 4\n\n5", 9), 4U);
}

TEST(ReadText, WholeFile) {
  const support::TemporaryFolder folder;
  std::string big(200000, '7');
  big += "\n";
  const auto read = slidon::read_text(folder.write("big.txt", big).c_str());
  EXPECT_EQ(read.error, 0);
  EXPECT_EQ(read.text.view(), big);
  EXPECT_EQ(slidon::read_text(folder.write("empty.txt", "").c_str()).text.view(), "");
}

TEST(ReadText, PipeReadInGrowingSteps) {
  // A FIFO has no size to go by; its text arrives in pieces and far beyond the first step.
  const support::TemporaryFolder folder;
  const auto path = folder.path() / "fifo";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const std::string text(300000, '5');
  // The writer needs its own thread: opening a FIFO for writing waits for a reader, and the pipe
  // holds far less than this text at once. The stream is a temporary, closed at the end of the
  // statement, which gives the reader its end of file.
  std::thread writer([&] { std::ofstream(path, std::ios::binary) << text; });
  const auto read = slidon::read_text(path.c_str());
  // Joined before any check: the thread refers to `path` and `text`, and destroying a thread not
  // yet joined ends the program.
  writer.join();
  EXPECT_EQ(read.error, 0);
  EXPECT_EQ(read.text.view(), text);
}

// The descriptors of this process that are open on `path`, as /proc/self/fd lists them.
std::vector<std::string> descriptors_on(const std::filesystem::path& path) {
  // The links in /proc/self/fd name resolved paths, so a folder reached through a symbolic link
  // would never match without this.
  const std::filesystem::path target = std::filesystem::canonical(path);
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    // A descriptor can be gone by the time its link is read, as the iterator's own is after the
    // loop. With an error code the call then returns an empty path, which matches nothing, instead
    // of throwing.
    std::error_code gone;
    if (std::filesystem::read_symlink(entry.path(), gone) == target) {
      found.push_back(entry.path().filename().string());
    }
  }
  return found;
}

TEST(ReadText, ClosesTheFileItRead) {
  // Read whole, or opened and then failing to read (a folder): no descriptor stays open on it,
  // since a search that follows would hold it for its whole run.
  const support::TemporaryFolder folder;
  const std::vector<std::string> none;
  for (const auto& path : {folder.write("puzzle.txt", "1 2\n3 0\n"), folder.path()}) {
    // The starting state is checked first, so that a descriptor found afterwards can only come
    // from the read.
    ASSERT_EQ(descriptors_on(path), none) << path;
    (void)slidon::read_text(path.c_str());
    EXPECT_EQ(descriptors_on(path), none) << "descriptors left open on " << path;
  }
}

TEST(ReadText, FaultsGiveTheSystemsReason) {
  const support::TemporaryFolder folder;
  // The two faults arise at different steps: the absent file cannot be opened, while the folder
  // opens and its read fails.
  EXPECT_EQ(slidon::read_text((folder.path() / "absent.txt").c_str()).error, ENOENT);
  const auto directory = slidon::read_text(folder.path().c_str());
  EXPECT_EQ(directory.error, EISDIR);
  EXPECT_EQ(directory.text.view(), "");
}

}  // namespace
