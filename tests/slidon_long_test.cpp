// slidon as a user runs it on a search long enough to show its progress: a second and a half
// of work, so it is among the slow tests.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/process.h"
#include "support/temporary_folder.h"

namespace {

TEST(Slidon, ShowsALongSearchsProgressOnATerminal) {
  // A 15-puzzle that takes just over 2^20 expansions: one status line, drawn when the 2^20th
  // board is expanded and erased before the report.
  support::TemporaryFolder folder;
  folder.write("data/example.txt", "5 2 0 4\n10 9 8 6\n1 3 7 15\n13 11 14 12\n");
  support::Options terminal = support::in_folder(folder.path());
  terminal.stderr_terminal = true;
  const auto result = support::run(SLIDON, terminal);
  EXPECT_EQ(result.status, 0) << result.describe();
  EXPECT_NE(result.out.find("\n1059131\n"), std::string::npos) << result.out;
  const std::regex shown(
      "\rslidon: 1048576 boards expanded, [0-9]+ waiting\x1b\\[J\r\r \x1b\\[J\r");
  EXPECT_TRUE(std::regex_match(result.err, shown)) << result.err;
}

}  // namespace
