#include "support/terminal_row.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TerminalRow, KeepsWhatNoLaterWriteCovers) {
  struct Case {
    const char* text;
    const char* left;
  };
  for (const Case& c : {
           Case{"", ""},
           {"abc", "abc"},
           {"abc\n", ""},
           {"abc\r\n", ""},
           {"abc\rxy", "xyc"},
           {"abc\b\bX", "aXc"},
           {"\b\bab", "ab"},
           // A status line drawn, then erased as the programs erase it: a blank at the start.
           {"\rslidon: 1048576 boards expanded\x1b[J\r", "slidon: 1048576 boards expanded"},
           {"\rslidon: 1048576 boards expanded\x1b[J\r\r \x1b[J\r", ""},
           {"\rflokk: run 2 of 10\x1b[J\r\rflokk: run 3\x1b[J\r", "flokk: run 3"},
           {"abc\x1b[2Kd", "abcd"},  // an erasure with a parameter is not one of the two
           {"abcdef\rab\x1b[K", "ab"},
           {"abc\x1b[1mde", "abcde"},
           {"ab\x1b"
            "7cd",
            "abcd"},                // a lone ESC and the byte after it are skipped
           {"abc\x07\x7f", "abc"},  // other control bytes change nothing
           {"\r   \r", ""},
       }) {
    EXPECT_EQ(support::row_left(c.text), c.left) << testing::PrintToString(std::string(c.text));
  }
}

}  // namespace
