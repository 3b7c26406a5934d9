// slidon as a user runs it: the built binary in a fresh folder holding data/example.txt.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "slidon/test_known_boards.h"
#include "support/fatal_report.h"
#include "support/process.h"
#include "support/temporary_folder.h"

namespace {

using slidon::test::Rows;

// The drawing, written out independently of the program's own code.
std::string drawing(const Rows& rows) {
  return slidon::test::expected_drawing(rows);
}

// Runs slidon with `options` in a fresh folder whose data/example.txt holds `puzzle_file`.
support::Result run_on(const std::string& puzzle_file, support::Options options = {}) {
  support::TemporaryFolder folder;
  folder.write("data/example.txt", puzzle_file);
  options.directory = folder.path();
  return support::run(SLIDON, options);
}

const std::string sample = "5 6 4\n3 7 2\n0 1 8\n";

std::string file_of(const Rows& rows) {
  std::string text;
  for (const auto& row : rows) {
    for (std::size_t j = 0; j < row.size(); ++j) {
      if (j > 0) {
        text += ' ';
      }
      text += std::to_string(row[j]);
    }
    text += '\n';
  }
  return text;
}

// The sample's whole output.
std::string sample_output() {
  return slidon::test::output_of(slidon::test::known_board("sample"));
}

TEST(Slidon, SolvesKnownBoards) {
  for (const slidon::test::KnownBoard& known : slidon::test::known_boards()) {
    SCOPED_TRACE(known.name);
    const auto result = run_on(file_of(known.start));
    EXPECT_EQ(result.status, 0) << result.describe();
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, slidon::test::output_of(known));
  }
}

TEST(Slidon, SampleShippedWithTheProgram) {
  ASSERT_EQ(support::contents(SAMPLE_PUZZLE), sample);
  const auto result = run_on(sample);
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.out, sample_output());
}

TEST(Slidon, EndsWithoutASolution) {
  struct Case {
    std::string file;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"1 2 3\n4 5 6\n8 7 0\n",
       drawing({{1, 2, 3}, {4, 5, 6}, {8, 7, 0}}) + "1 9\nThis taquin is unsolvable :(\n"},
      {"2 1 3\n4 5 6\n7 8 9\n",
       drawing({{2, 1, 3}, {4, 5, 6}, {7, 8, 9}}) + "1 0\nThis taquin is solvable !\nHeap empty\n"},
      {"1 2 3\n4 0\n",
       drawing({{1, 2, 3}, {4, 0}}) + "0 5\nThis taquin is solvable !\nHeap empty\n"},
      {"", "0 0\nThis taquin is unsolvable :(\n"},
      {"5\n\n", "0 0\nThis taquin is unsolvable :(\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.file));
    const auto result = run_on(c.file);
    EXPECT_EQ(result.status, 0) << result.describe();
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, c.out);
  }
}

// A fatal report of a fault in the puzzle file, from slidon's own code, which says that the
// file is at fault, or with `note`, that it is missing; nothing on standard output.
void expect_fatal(const support::Result& result, const std::string& message,
                  support::Note note = support::Note::InputFile) {
  EXPECT_EQ(result.out, "");
  support::expect_fatal_report(result, message, "slidon/", note);
}

// The same for a puzzle file that is not there.
void expect_missing(const support::Result& result, const std::string& message) {
  expect_fatal(result, message, support::Note::MissingFile);
}

// The sample that a missing puzzle's message copies: the installed one, or else the one in
// the source tree.
const std::string copied_sample =
    std::filesystem::exists(INSTALLED_SAMPLE) ? INSTALLED_SAMPLE : SAMPLE_PUZZLE;

// The message of a missing puzzle, with the command that copies the sample.
const std::string no_puzzle =
    "data/example.txt: No such file or directory. slidon reads it from the folder it runs in; "
    "to copy its sample there: mkdir -p data && cp " +
    copied_sample + " data/";

// The message of a puzzle file that is a link to nothing: it names the link, and its command
// removes the link before it copies the sample.
std::string dangling(const std::string& link, const std::string& target) {
  return "data/example.txt: No such file or directory: " + link + " is a link to " + target +
         ", which is missing; to put a copy of its sample in the link's place: rm " + link +
         " && mkdir -p data && cp " + copied_sample + " data/";
}

TEST(Slidon, TheCommandThatAFileFaultsMessageEndsWithMendsIt) {
  // Each folder is left as a user might leave it; the message names the fault, and its
  // command, pasted into a shell in that folder, makes slidon solve the sample.
  struct Case {
    const char* name;
    void (*make)(const support::TemporaryFolder&);
    std::string message;
    support::Note note = support::Note::MissingFile;
  };
  const std::vector<Case> cases = {
      {"no puzzle", [](const support::TemporaryFolder&) {}, no_puzzle},
      {"a link to a file that is missing",
       [](const support::TemporaryFolder& folder) {
         std::filesystem::create_directories(folder.path() / "data");
         std::filesystem::create_symlink("gone.txt", folder.path() / "data/example.txt");
       },
       dangling("data/example.txt", "gone.txt")},
      {"a link to a folder that is missing",
       [](const support::TemporaryFolder& folder) {
         std::filesystem::create_directory_symlink("/nonexistent/puzzles", folder.path() / "data");
       },
       dangling("data", "/nonexistent/puzzles")},
      {"a file with Windows line ends",
       [](const support::TemporaryFolder& folder) {
         folder.write("data/example.txt", "5 6 4\r\n3 7 2\r\n0 1 8\r\n");
       },
       R"(data/example.txt:1:5: invalid digit in "4\r": the line ends in a carriage return, the Windows line end (CR LF); save the file with LF line ends alone, as this command does: sed -i 's/\r$//' data/example.txt)",
       support::Note::InputFile},
      {"a file with tabs between cells",
       [](const support::TemporaryFolder& folder) {
         folder.write("data/example.txt", "5 6\t4\n3\t7 2\n0 1 8\n");
       },
       R"(data/example.txt:1:3: invalid digit in "6\t4": the piece holds a tab, and cells are separated by single spaces alone; replace each tab with a space, as this command does: sed -i 's/\t/ /g' data/example.txt)",
       support::Note::InputFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const support::TemporaryFolder folder;
    c.make(folder);
    expect_fatal(support::run(SLIDON, support::in_folder(folder.path())), c.message, c.note);
    support::Options shell = support::in_folder(folder.path());
    shell.arguments = {"-c", c.message.substr(c.message.rfind(": ") + 2)};
    const auto mended = support::run("/bin/sh", shell);
    EXPECT_EQ(mended.status, 0) << mended.describe();
    const auto solved = support::run(SLIDON, support::in_folder(folder.path()));
    EXPECT_EQ(solved.status, 0) << solved.describe();
    EXPECT_EQ(solved.out, sample_output());
  }
}

TEST(Slidon, TheCloneIgnoresASampleCopiedToItsTop) {
  // A newcomer runs build/demo/slidon/slidon at the clone's top and pastes there the command
  // of the missing puzzle's message: the data/ folder it makes stays out of git's status.
  const std::filesystem::path top = std::filesystem::path(SAMPLE_PUZZLE).parent_path() / "../..";
  if (!std::filesystem::exists(top / ".git") || !std::filesystem::exists("/usr/bin/git")) {
    GTEST_SKIP() << "not a git clone, or git is not installed";
  }
  support::Options git = support::in_folder(top);
  git.arguments = {"check-ignore", "--quiet", "--no-index", "data/example.txt"};
  EXPECT_EQ(support::run("/usr/bin/git", git).status, 0) << "data/ is not ignored";
  git.arguments = {"check-ignore", "--quiet", "--no-index", "slidon/data/example.txt"};
  EXPECT_EQ(support::run("/usr/bin/git", git).status, 1) << "the sample is ignored";
}

// The program built for installing holds no path of the source tree: a missing puzzle's
// message names the installed sample, or, where that is not there, none.
TEST(Slidon, TheProgramToInstallNamesNoSampleOfTheSourceTree) {
  const std::string message =
      std::filesystem::exists(INSTALLED_SAMPLE)
          ? "data/example.txt: No such file or directory. slidon reads it from the folder it "
            "runs in; to copy its sample there: mkdir -p data && cp " +
                std::string(INSTALLED_SAMPLE) + " data/"
          : "data/example.txt: No such file or directory. slidon reads it from the folder it "
            "runs in.";
  expect_missing(support::run(SLIDON_TO_INSTALL), message);
}

TEST(Slidon, FileFaultsAreFatal) {
  expect_missing(support::run(SLIDON), no_puzzle);

  support::TemporaryFolder folder;
  std::filesystem::create_directories(folder.path() / "data/example.txt");
  expect_fatal(support::run(SLIDON, support::in_folder(folder.path())),
               "data/example.txt: Is a directory");

  expect_fatal(run_on("1 2 3\n4 5 6\n7 \xC3\n"), "data/example.txt:3: not valid UTF-8");
  // The UTF-8 check comes before any piece is read.
  expect_fatal(run_on("x\n1 \xFF\n"), "data/example.txt:2: not valid UTF-8");

  if (::geteuid() != 0) {  // root reads the file whatever its mode
    support::TemporaryFolder locked;
    locked.write("data/example.txt", "1 2 3\n");
    std::filesystem::permissions(locked.path() / "data/example.txt", std::filesystem::perms::none);
    expect_fatal(support::run(SLIDON, support::in_folder(locked.path())),
                 "data/example.txt: Permission denied");
  }
}

TEST(Slidon, MalformedNumberIsFatalBeforeAnyOutput) {
  struct Case {
    std::string file;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"1 2 3\r\n4 5 6\r\n7 8 0\r\n",
       R"(data/example.txt:1:5: invalid digit in "3\r": the line ends in a carriage return, the Windows line end (CR LF); save the file with LF line ends alone, as this command does: sed -i 's/\r$//' data/example.txt)"},
      {"1 2 3\n4 5 6\n7 8 4294967296\n",
       R"(data/example.txt:3:5: number too large in "4294967296")"},
      {"1 2 3\n4  5 6\n",
       "data/example.txt:2:3: empty number in \"\" (two spaces in a row, or a space at the start "
       "or end of a line)"},
      {"\xEF\xBB\xBF"
       "1 2 3\n",
       R"(data/example.txt:1:1: invalid digit in "\xef\xbb\xbf1": the file starts with a UTF-8 byte order mark, which no number may hold; save it without one)"},
  };
  for (const auto& c : cases) {
    expect_fatal(run_on(c.file), c.message);
  }
}

TEST(Slidon, TrueVerdictOnTheFifteenPuzzle) {
  // On a square board of even side, the hole's row takes part in the verdict.
  const Rows solved = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 0}};
  const Rows one_move = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 0, 15}};
  const Rows exchanged = {{2, 1, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 0}};
  struct Case {
    Rows start;
    std::string out;
  };
  const std::vector<Case> cases = {
      {solved,
       drawing(solved) + "0 16\nThis taquin is solvable !\n0\n[] 0\n[] 0\n" + drawing(solved)},
      {one_move, drawing(one_move) + "1 15\nThis taquin is solvable !\n1\n[Value(15)] 1\n" +
                     "[Right] 1\n" + drawing(solved)},
      {exchanged, drawing(exchanged) + "1 16\nThis taquin is unsolvable :(\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(file_of(c.start));
    const auto result = run_on(file_of(c.start));
    EXPECT_EQ(result.status, 0) << result.describe();
    EXPECT_EQ(result.out, c.out);
  }
}

TEST(Slidon, ShowsNoProgressForAShortSearch) {
  // A long search's progress on a terminal is in slidon_long_test.cpp; the sample's search is
  // far too short to show any, even on a terminal.
  support::Options terminal;
  terminal.stderr_terminal = true;
  const auto result = run_on(sample, terminal);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, sample_output());
}

// A board of side n one move from its goal: the hole and the tile n * n - 1 exchanged.
Rows one_move_from_goal(unsigned n) {
  Rows rows(n, std::vector<std::uint32_t>(n));
  for (unsigned v = 1; v <= n * n; ++v) {
    rows[(v - 1) / n][(v - 1) % n] = v == n * n ? 0 : v;
  }
  std::swap(rows[n - 1][n - 1], rows[n - 1][n - 2]);
  return rows;
}

TEST(Slidon, NonBlockingStdoutLosesNothing) {
  // About 480 KB of output, far more than a pipe holds, into a pipe that is read slowly.
  const Rows start = one_move_from_goal(201);
  Rows goal_board = start;
  std::swap(goal_board[200][200], goal_board[200][199]);
  const auto result = run_on(file_of(start), support::writing_to(support::Stdout::SlowNonBlock));
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.err, "");
  ASSERT_GT(result.out.size(), 400'000U);
  EXPECT_EQ(result.out, drawing(start) +
                            "1 40400\nThis taquin is solvable !\n1\n[Value(40400)] 1\n" +
                            "[Right] 1\n" + drawing(goal_board));
}

#ifndef BUILT_WITH_SANITIZERS  // the sanitizers need far more stack and address space
TEST(Slidon, RunsOnA32KiBStack) {
  support::Options options;
  options.limits.push_back({RLIMIT_STACK, 32L << 10});
  const auto result = run_on(sample, options);
  EXPECT_EQ(result.signal, 0) << result.describe();
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.out, sample_output());
  // And the fault path: no puzzle file at all.
  support::Options bare;
  bare.limits = options.limits;
  expect_missing(support::run(SLIDON, bare), no_puzzle);
}

TEST(Slidon, SolvesTheSampleWithinSixMiBOfAddressSpace) {
  // The program and its libraries take most of it, and the search of a 3 by 3 board of
  // distinct tiles about 200 KiB: its visited set is a table of 90,720 bytes mapped on its
  // own, and its open list's first block. A small search must not reserve the structures of a
  // large one.
  const auto result = run_on(sample, support::limited_to(6L << 20));
  EXPECT_EQ(result.signal, 0) << result.describe();
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.out, sample_output());
}

TEST(Slidon, HugeMalformedPieceIsReportedInBoundedMemory) {
  // 25 MB of digits and a letter in one piece, under a 64 MiB address-space limit: the report
  // quotes 32 bytes of it instead of running out of memory.
  std::string text(25'000'000, '7');  // NOLINT(bugprone-string-constructor): meant
  text += "x\n";
  const auto result = run_on(text, support::limited_to(64L << 20));
  ASSERT_LT(result.err.size(), 400U) << result.err.substr(0, 500);
  expect_fatal(result, "data/example.txt:1:1: number too large in \"" + std::string(32, '7') +
                           "\xE2\x80\xA6\" (25000001 bytes)");
}
#endif

#ifndef BUILT_WITH_SANITIZERS  // the sanitizers reserve far more address space than the limit
TEST(Slidon, OutOfMemoryAbortsAndKeepsWhatWasPrinted) {
  // Declared solvable by the parity test, yet with two tiles numbered 2 the goal can never be
  // reached, so the search grows until memory runs out.
  const Rows board = {{2, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 15, 14, 0}};
  const auto result = run_on(file_of(board), support::limited_to(32L << 20));
  EXPECT_EQ(result.signal, SIGABRT) << result.describe();
  EXPECT_EQ(result.err, "fatal runtime error: out of memory\n");
  EXPECT_EQ(result.out, drawing(board) + "1 16\nThis taquin is solvable !\n");
}
#endif

// Reading the puzzle: to the real end of the file, whatever its size says.
TEST(Slidon, FileThatReportsSizeZeroIsReadToItsEnd) {
  // Files in /proc report size 0 and hand out their text only to a read that asks for
  // enough of it; a copy of the same text must give the same output.
  const std::filesystem::path source = "/proc/sys/kernel/cap_last_cap";
  std::error_code error;
  if (std::filesystem::file_size(source, error) != 0 || error) {
    GTEST_SKIP() << source << " is missing or reports a size";
  }
  const std::string text = support::contents(source);
  ASSERT_FALSE(text.empty());
  support::TemporaryFolder folder;
  std::filesystem::create_directories(folder.path() / "data");
  std::filesystem::create_symlink(source, folder.path() / "data/example.txt");
  const auto linked = support::run(SLIDON, support::in_folder(folder.path()));
  const auto copied = run_on(text);
  EXPECT_EQ(linked.status, copied.status) << linked.describe();
  EXPECT_EQ(linked.out, copied.out);
  EXPECT_NE(linked.out.find('|'), std::string::npos) << "the number is drawn: " << linked.out;
}

TEST(Slidon, FifoFilledInSeveralPiecesIsReadWhole) {
  support::TemporaryFolder folder;
  std::filesystem::create_directories(folder.path() / "data");
  const std::filesystem::path fifo = folder.path() / "data/example.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  std::thread writer([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
    for (const std::string_view piece : {"5 6 4\n3", " 7 2\n", "0 1 ", "8\n"}) {
      ::usleep(20'000);  // so that each piece arrives in a read of its own
      (void)!::write(fd, piece.data(), piece.size());
    }
    ::close(fd);
  });
  const auto result = support::run(SLIDON, support::in_folder(folder.path()));
  writer.join();
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.out, sample_output());
}

// A folder holding data/example.txt as a sparse file of `size` bytes, on /dev/shm where there
// is one, since only some file systems take such sizes; nothing when none here does.
class SparsePuzzle {
 public:
  explicit SparsePuzzle(std::int64_t size) {
    const std::filesystem::path shm = "/dev/shm";
    where_ = std::filesystem::is_directory(shm) ? shm / folder_.path().filename() : folder_.path();
    std::filesystem::create_directories(where_ / "data");
    const std::filesystem::path file = where_ / "data/example.txt";
    std::ofstream(file).close();
    made_ = ::truncate(file.c_str(), size) == 0;
  }
  ~SparsePuzzle() { std::filesystem::remove_all(where_); }
  SparsePuzzle(const SparsePuzzle&) = delete;
  SparsePuzzle& operator=(const SparsePuzzle&) = delete;

  bool made() const { return made_; }
  const std::filesystem::path& folder() const { return where_; }

 private:
  support::TemporaryFolder folder_;
  std::filesystem::path where_;
  bool made_ = false;
};

TEST(Slidon, FileTooLargeForAnyProcessIsAFatalErrorThatSaysSo) {
  // Sizes no process can hold a copy of: nothing is allocated, and the report says why.
  for (const std::int64_t size :
       {INT64_MAX, INT64_MAX - 1, std::int64_t{1} << 62, std::int64_t{1} << 47}) {
    SCOPED_TRACE(size);
    const SparsePuzzle puzzle(size);
    if (!puzzle.made()) {
      GTEST_SKIP() << "no file system here takes a file of " << size << " bytes";
    }
    expect_fatal(support::run(SLIDON, support::in_folder(puzzle.folder())),
                 "data/example.txt: too large to read");
  }
}

#ifndef BUILT_WITH_SANITIZERS  // the sanitizers reserve far more address space than the limit
TEST(Slidon, FileLargerThanMemoryAllowsIsOutOfMemory) {
  // 2^40 bytes could be held by some process, but not under a 256 MiB address-space limit.
  const SparsePuzzle puzzle(std::int64_t{1} << 40);
  if (!puzzle.made()) {
    GTEST_SKIP() << "no file system here takes a file of 2^40 bytes";
  }
  support::Options options = support::limited_to(256L << 20);
  options.directory = puzzle.folder();
  const auto result = support::run(SLIDON, options);
  EXPECT_EQ(result.signal, SIGABRT) << result.describe();
  EXPECT_EQ(result.err, "fatal runtime error: out of memory\n");
  EXPECT_EQ(result.out, "");
}
#endif

TEST(Slidon, InterruptedAndShortReadsAndWritesLoseNothing) {
  // Every other call of read, write and writev fails with EINTR, and the others move three
  // bytes at most.
  const Rows wide = one_move_from_goal(60);  // a drawing of about 22 KB, read and written
  for (const std::string& file : {sample, file_of(wide)}) {
    SCOPED_TRACE(file.substr(0, 40));
    const auto plain = run_on(file);
    const auto interrupted = run_on(file, support::preloading(INTERRUPTED_IO_SHIM));
    EXPECT_EQ(interrupted.status, 0) << interrupted.describe();
    EXPECT_EQ(interrupted.err, "");
    EXPECT_GT(plain.out.size(), 400U);
    EXPECT_EQ(interrupted.out, plain.out);
  }
}

#ifndef BUILT_WITH_SANITIZERS  // the sanitizers reserve far more address space than the limit
TEST(Slidon, FileTextIsReleasedBeforeTheSearch) {
  // A board whose search takes over 20 MB, followed by 32 MB of empty lines, under a 56 MiB
  // address-space limit: either fits, but not both at once.
  const Rows board = {{8, 6, 2, 12}, {13, 5, 3, 4}, {11, 0, 14, 7}, {10, 1, 9, 15}};
  std::string text = file_of(board);
  text.append(32'000'000, '\n');
  const auto result = run_on(text, support::limited_to(56L << 20));
  text = std::string();
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.out.rfind(drawing(board) + "51 10\nThis taquin is solvable !\n236973\n", 0), 0U)
      << result.out.substr(0, 300);
}

TEST(Slidon, PuzzleThroughAPipeIsHeldOnce) {
  // The sample and 40 MB of empty lines through a FIFO, which has no size to go by, under a
  // 64 MiB address-space limit: the text fits once with room to grow, but not twice over.
  support::TemporaryFolder folder;
  std::filesystem::create_directories(folder.path() / "data");
  const std::filesystem::path fifo = folder.path() / "data/example.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  std::signal(SIGPIPE, SIG_IGN);  // a reader that gives up fails the write, not this test
  std::thread writer([&] {
    std::string text = sample;
    text.append(40'000'000, '\n');
    std::ofstream(fifo, std::ios::binary) << text;
  });
  support::Options options = support::limited_to(64L << 20);
  options.directory = folder.path();
  const auto result = support::run(SLIDON, options);
  writer.join();
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_EQ(result.out, sample_output());
}

TEST(Slidon, BadPieceIsFoundBeforeAnyCellIsStored) {
  // 10 million valid cells, then a letter, under a 64 MiB address-space limit: the text takes
  // 20 MB, and storing the cells before the whole text is checked would take 40 MB more.
  std::string text;
  const std::string row = [] {
    std::string r;
    for (int i = 0; i < 999; ++i) {
      r += "1 ";
    }
    return r + "1\n";
  }();
  for (int i = 0; i < 10'000; ++i) {
    text += row;
  }
  text += "1 x\n";
  const auto result = run_on(text, support::limited_to(64L << 20));
  text = std::string();
  expect_fatal(result, "data/example.txt:10001:3: invalid digit in \"x\"");
}
#endif

}  // namespace
