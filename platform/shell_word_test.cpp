#include "platform/shell_word.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShellWord, QuotesOnlyWhatAShellWouldSplitOrExpand) {
  struct Case {
    std::string text;
    std::string word;
  };
  for (const Case& c : {
           Case{"/usr/share/slidon/data/example.txt", "/usr/share/slidon/data/example.txt"},
           Case{"build/demo/slidon/slidon", "build/demo/slidon/slidon"},
           Case{"a-b_c.d+e", "a-b_c.d+e"},
           Case{"", "''"},
           Case{"/home/me/my puzzles/example.txt", "'/home/me/my puzzles/example.txt'"},
           Case{"it's", "'it'\\''s'"},
           Case{"$HOME/*", "'$HOME/*'"},
           Case{"./sl\x1b[2Jidon", "'./sl\\x1b[2Jidon'"},
           Case{"two\nlines", "'two\\x0alines'"},
           Case{"caf\xc3\xa9", "'caf\\xc3\\xa9'"},
       }) {
    std::string out = "> ";
    platform::shell_word(out, c.text);
    EXPECT_EQ(out, "> " + c.word) << c.text;
  }
}

}  // namespace
